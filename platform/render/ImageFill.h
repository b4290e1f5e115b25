#pragma once
// The filled part of an image as triangles in the image's unit square (0..1 both ways,
// y up), so the same numbers serve as position inside the rectangle and as texture
// coordinate inside the sprite.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/ui/Image.h"

namespace g51 {

struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;          ///< 0..1, clamped
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the edge midpoint
  /// the sweep starts from, 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  bool clockwise = true;        ///< radial sweep direction as seen on screen

  /// Appends the filled area as a triangle list (three points per triangle).
  void triangles(std::vector<Vec2>& out) const;
};

}  // namespace g51
