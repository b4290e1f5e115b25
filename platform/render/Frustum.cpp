#include "platform/render/Frustum.h"

#include <cmath>

namespace g51 {

Frustum::Frustum(const Mat4& c) {
  // Gribb and Hartmann: each clip-space bound (-w <= x <= w, ...) is a sum or difference of
  // the matrix's fourth row and one other row.
  auto row = [&c](int r) { return Vec3{c.at(r, 0), c.at(r, 1), c.at(r, 2)}; };
  auto w = [&c](int r) { return c.at(r, 3); };
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      Vec3 n = row(3) + row(i) * sign;
      float d = w(3) + w(i) * sign;
      const float len = n.length();
      if (len > 1e-12f) {
        n = n / len;
        d /= len;
      }
      planes_[i * 2 + side] = {n, d};
    }
}

bool Frustum::intersectsSphere(const Vec3& centre, float radius) const {
  for (const Plane& p : planes_)
    if (p.normal.dot(centre) + p.offset < -radius) return false;
  return true;
}

}  // namespace g51
