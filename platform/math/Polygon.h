#pragma once
// Plane polygon tests shared by the course data and the game's world guard.
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

/// Whether `p` lies inside the closed polygon `corners` (even-odd rule); false with fewer
/// than three corners.
inline bool polygonContains(const std::vector<Vec2>& corners, Vec2 p) {
  if (corners.size() < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

}  // namespace g51
