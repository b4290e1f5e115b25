/*
 * Turns degrees into UI transforms that scale points first and translate them last.
 */
#include "platform/render/Affine2.h"

#include <cmath>

namespace g51 {

Affine2 Affine2::rotation(float degrees) {
  float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  // At 90 degrees, (1, 0) maps to about (0, 1).
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  return translation(t) * rotation(degrees) * scale(s);
}

}  // namespace g51
