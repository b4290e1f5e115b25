#pragma once
// The single texture every UI draw samples: a solid white block for plain quads, a
// round sprite, and the font's glyphs, all as distance values so edges stay sharp at
// any size. One texture means the whole UI can go out in one draw call.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"

namespace g51 {

/// Texture rectangle in 0..1, (u0, v0) the image's top-left.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct AtlasGlyph {
  UvRect uv;                  ///< empty for blank glyphs
  float x0 = 0, y0 = 0;       ///< quad's bottom-left from the pen, em units, y up
  float x1 = 0, y1 = 0;       ///< quad's top-right
  float advance = 0;          ///< em units
  int fontGlyph = 0;          ///< the font's glyph index, for kerning
  bool blank() const { return x1 <= x0; }
};

/// Shapes baked into the atlas. Round is drawn as nine slices of the circle so its
/// corners stay round at any aspect.
enum class UiSprite { White, Round, Circle, Ring, Arrow, Star, Needle };
constexpr int kUiSpriteCount = 7;

/// The sprite an Image names ("" plain, "round", "circle", "ring", "arrow" (pointing
/// right), "star", "needle" (pointing up)); unknown names draw plain.
UiSprite uiSpriteFromName(std::string_view name);

class UiAtlas {
 public:
  static constexpr int kWidth = 1024, kHeight = 1024;  ///< texels

  /// The fonts must outlive the atlas (kerning is read from them); `bold` may be null,
  /// then bold text uses the regular face. Glyphs are baked on first use at `bakeEmPx`
  /// pixels per em with `padding` pixels of distance falloff: distance fields are slow
  /// to compute, and a screen only ever shows a few dozen different characters.
  explicit UiAtlas(const Font& regular, const Font* bold = nullptr, float bakeEmPx = 32.0f,
                   int padding = 4);

  /// Glyph for `codepoint`, baked now if this is its first use; '?' for a character the
  /// font lacks (or once the atlas is full).
  const AtlasGlyph& glyph(uint32_t codepoint, bool bold = false) const;
  float kerning(const AtlasGlyph& a, const AtlasGlyph& b, bool bold = false) const;  ///< em units
  /// Vertical metrics of the regular face, em units (see Font).
  float ascent() const { return regular_.ascent(); }
  float descent() const { return regular_.descent(); }
  float lineGap() const { return regular_.lineGap(); }

  UvRect sprite(UiSprite s) const { return sprites_[static_cast<int>(s)]; }
  /// How much a glyph's, resp. a shape's, distance value (0..1, 0.5 on the edge) changes
  /// from one texel to the next near its edge: what a drawn edge needs to stay one pixel
  /// soft at any size without asking the rasteriser for derivatives.
  float glyphSlopePerTexel() const { return 128.0f / 255.0f / static_cast<float>(padding_); }
  static float shapeSlopePerTexel();
  /// Texels of distance falloff round each glyph's outline in its bitmap.
  int glyphPadding() const { return padding_; }
  int width() const { return kWidth; }
  int height() const { return kHeight; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  ///< one byte per texel
  /// Rows changed since the last call, [first, last) (first == last when none): what a
  /// texture copy of the atlas must upload again.
  void takeDirtyRows(int& first, int& last) const;
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Place {
    int x, y;
    bool ok;
  };
  Place allocate(int w, int h) const;
  void blit(const Place& at, int w, int h, const uint8_t* src) const;
  UvRect uvOf(int x, int y, int w, int h) const;
  const AtlasGlyph* bake(uint32_t codepoint, bool bold) const;
  UvRect bakeShape(const std::vector<float>& distancePx, int n, int margin);
  UvRect placeShape(const std::vector<uint8_t>& pixels, int n, int margin);

  const Font& regular_;
  const Font* bold_;
  float bakeEmPx_;
  int padding_;
  // The glyph cache fills in as text is laid out, behind a const interface: laying out
  // text does not change what the atlas means, only how much of it is ready.
  mutable int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  mutable int dirtyFirst_ = 0, dirtyLast_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
  AtlasGlyph blank_;
  UvRect sprites_[kUiSpriteCount];
};

}  // namespace g51
