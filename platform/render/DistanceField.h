#pragma once
// Signed distance images of filled outlines (glyphs): each texel holds 128 plus
// `perPixel` times the distance of its centre to the outline, positive inside, clamped to
// 0..255. Curves are flattened to within a small fraction of a texel, and each edge only
// visits the texels within the falloff of it (anything farther reads as fully in or out),
// so a glyph takes a few tens of microseconds where testing every texel against every
// curve took hundreds.
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

class DistanceField {
 public:
  /// Image coordinates: texel (x, y) covers [x, x + 1) x [y, y + 1), y down.
  /// Contours are closed; inside is where the winding number is not zero.
  void moveTo(Vec2 p);
  void lineTo(Vec2 p);
  void quadTo(Vec2 control, Vec2 p);
  void cubicTo(Vec2 control1, Vec2 control2, Vec2 p);

  /// `width` x `height` texels, rows top to bottom. The falloff distance is 128 / perPixel
  /// texels: beyond it a texel is 255 inside and 0 outside.
  std::vector<uint8_t> render(int width, int height, float perPixel) const;

  /// Largest distance a flattened curve strays from the true one, texels.
  static constexpr float kFlatness = 0.01f;

 private:
  struct Edge {
    Vec2 a, b;
  };
  void closeContour();

  std::vector<Edge> edges_;
  Vec2 start_, pen_;
  bool open_ = false;
};

}  // namespace g51
