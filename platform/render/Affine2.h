#pragma once
// 2D affine transform of the UI canvas (y up): p' = [a c; b d] p + t.
// Rotations are in degrees, counter-clockwise positive, as a needle turns on a dial.
#include "platform/math/Vec.h"

namespace g51 {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static Affine2 identity() { return {}; }
  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees);
  /// Translate * rotate * scale, the placement of a UI rectangle about its pivot.
  static Affine2 trs(Vec2 translation, float degrees, Vec2 scale);

  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace g51
