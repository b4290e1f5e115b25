#pragma once
// The single texture every UI draw samples: a solid white block for plain quads, a
// round sprite, and the font's glyphs, all as distance values so edges stay sharp at
// any size. One texture means the whole UI can go out in one draw call.
#include <cstdint>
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

enum class UiSprite { White, Circle };

class UiAtlas {
 public:
  /// `font` must outlive the atlas (kerning is read from it).
  /// Bakes printable ASCII, Latin-1 and a few symbols (arrows, star, tick, dashes) at
  /// `bakeEmPx` pixels per em with `padding` pixels of distance falloff.
  explicit UiAtlas(const Font& font, float bakeEmPx = 40.0f, int padding = 5);

  /// Glyph for `codepoint`, or '?' for one the atlas lacks.
  const AtlasGlyph& glyph(uint32_t codepoint) const;
  float kerning(const AtlasGlyph& a, const AtlasGlyph& b) const;  ///< em units
  float ascent() const { return font_.ascent(); }
  float descent() const { return font_.descent(); }
  float lineGap() const { return font_.lineGap(); }

  UvRect sprite(UiSprite s) const { return s == UiSprite::Circle ? circle_ : white_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  ///< one byte per texel

 private:
  struct Place {
    int x, y;
  };
  Place allocate(int w, int h);
  void blit(const Place& at, int w, int h, const uint8_t* src);
  UvRect uvOf(int x, int y, int w, int h) const;

  const Font& font_;
  int width_ = 1024, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
  AtlasGlyph fallback_;
  UvRect white_, circle_;
};

}  // namespace g51
