#pragma once
// Whether a triangle drawn on the canvas and a widget's box share a point: the test the
// layout tests use to tell a car hidden under the UI from one beside it.
#include <algorithm>

#include "platform/math/Vec.h"

namespace g51::test {

struct Box2 {
  float x0, y0, x1, y1;  ///< canvas units
};

/// No separating axis among the box's two and the triangle's three edge normals.
inline bool overlaps(const Vec2 (&t)[3], const Box2& r) {
  auto separated = [&](Vec2 axis) {
    float lo = 1e30f, hi = -1e30f;
    for (const Vec2& p : t) {
      const float d = p.x * axis.x + p.y * axis.y;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    float rlo = 1e30f, rhi = -1e30f;
    for (Vec2 p : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x0, r.y1}, Vec2{r.x1, r.y1}}) {
      const float d = p.x * axis.x + p.y * axis.y;
      rlo = std::min(rlo, d);
      rhi = std::max(rhi, d);
    }
    return hi < rlo || rhi < lo;
  };
  if (separated({1, 0}) || separated({0, 1})) return false;
  for (int i = 0; i < 3; ++i) {
    const Vec2 e{t[(i + 1) % 3].x - t[i].x, t[(i + 1) % 3].y - t[i].y};
    if (separated({-e.y, e.x})) return false;
  }
  return true;
}

}  // namespace g51::test
