#pragma once
// The filled part of an image as triangles in the image's unit square (0..1 both ways,
// y up), so the same numbers serve as position inside the rectangle and as texture
// coordinate inside the sprite.
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial:
/// the edge midpoint the sweep starts from.
enum class FillOrigin { Bottom, Right, Top, Left };

struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;          ///< 0..1, clamped
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;        ///< radial sweep direction as seen on screen

  /// Appends the filled area as a triangle list (three points per triangle).
  void triangles(std::vector<Vec2>& out) const;
};

}  // namespace g51
