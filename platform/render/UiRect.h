#pragma once
// Axis-aligned rectangle of the UI canvas: origin at the bottom-left, y up, canvas units.
#include <algorithm>

#include "platform/math/Vec.h"

namespace g51 {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;

  float right() const { return x + w; }
  float top() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  /// Overlap of two rectangles; zero-sized when they do not meet.
  static UiRect intersect(const UiRect& p, const UiRect& q) {
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.right(), q.right()), y1 = std::min(p.top(), q.top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace g51
