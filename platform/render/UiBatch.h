#pragma once
// Collects one frame's UI as triangles over the canvas, in the order drawn, so images
// and text interleave exactly as the hierarchy says and still go out in one draw call.
// Clip rectangles (scroll views) cut triangles on the CPU, which keeps them in the batch.
#include <string_view>
#include <vector>

#include "platform/render/ImageFill.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

struct UiVertex {
  float x, y;  ///< canvas units
  float u, v;  ///< atlas coordinates; u < 0 marks a solid area that needs no lookup
  uint8_t rgba[4];
  /// How much the atlas's distance value changes per canvas unit across this triangle
  /// (0 for solid areas): the edge's softness comes from it, so the shader needs no
  /// derivatives, which a software rasteriser pays for on every pixel.
  float edgeSlope;
};

class UiBatch {
 public:
  /// `atlas` must outlive the batch.
  explicit UiBatch(const UiAtlas& atlas) : atlas_(atlas), layout_(atlas) {}

  void clear();
  /// Restricts later draws to `canvasRect` (intersected with the current clip).
  void pushClip(const Rect& canvasRect);
  void popClip();

  /// `local` is the rectangle in the object's own frame (pivot at the origin),
  /// `toCanvas` places that frame on the canvas (translation, rotation, scale).
  void image(const Affine2& toCanvas, const Rect& local, const Color& color,
             UiSprite sprite = UiSprite::White, const ImageFill& fill = {});
  /// Texture coordinate of solid areas (the shader skips the atlas for them).
  static constexpr float kSolidU = -1.0f;
  /// Canvas units round a distance-field edge that are drawn with the texture (a glyph's
  /// falloff kept round its outline, a round rim's strip): room for the edge's soft pixel
  /// at any scale from 0.5 pixels per unit up.
  static constexpr float kEdgeRoom = 2.0f;
  /// Corner radius of Round images, canvas units (limited to half the short side).
  void setCornerRadius(float r) { cornerRadius_ = r; }
  void text(const Affine2& toCanvas, const Rect& local, std::string_view utf8,
            const TextStyle& style);
  /// A line through `points` (fractions of `local`, see LineGraph), `width` canvas units
  /// wide; each segment is cut at the rectangle's edges.
  void polyline(const Affine2& toCanvas, const Rect& local, const std::vector<Vec2>& points, float width,
                const Color& color);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const TextLayout& layout() const { return layout_; }

 private:
  /// `slopePerTexel`: the sampled distance field's change per texel (0 for solid areas).
  void emitTriangle(UiVertex a, UiVertex b, UiVertex c, float slopePerTexel = 0);
  void roundRect(const Affine2& xf, const Rect& local, const Color& color, const ImageFill& fill);
  const UiAtlas& atlas_;
  TextLayout layout_;
  std::vector<UiVertex> vertices_;
  std::vector<Rect> clips_;
  float cornerRadius_ = 12.0f;
  std::vector<Vec2> fillScratch_;
  std::vector<PlacedGlyph> glyphScratch_;
};

}  // namespace g51
