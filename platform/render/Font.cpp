/*
 * Loads a font file into memory and answers glyph queries from it through stb_truetype. Loading
 * must succeed before anything else can be asked, since it fills the parsed info and the scale
 * that turns font units into em units. Glyph images take the outline from stb, move it into texel
 * space and hand it to the distance field to rasterise.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <fstream>

#include "platform/render/DistanceField.h"

namespace g51 {

// The parsed info points into the bytes of data, so data must not be resized or freed while info
// is in use.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 1;  // font units -> em
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  auto& d = f->impl_->data;
  // One read of the whole file: DejaVu is 700 kB, and a byte-by-byte copy of it is a
  // noticeable part of the start-up.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    d.resize(static_cast<size_t>(size));
    // A short read empties the buffer, so it ends in the same error return below as an empty file.
    if (!in.read(reinterpret_cast<char*>(d.data()), size)) d.clear();
  }
  const int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  // With 2048 units per em this is 1/2048, so an advance of 1024 units comes out as 0.5 em.
  f->impl_->emScale = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
  int a = 0, de = 0, g = 0;
  stbtt_GetFontVMetrics(&f->impl_->info, &a, &de, &g);
  f->ascent_ = static_cast<float>(a) * f->impl_->emScale;
  f->descent_ = static_cast<float>(de) * f->impl_->emScale;
  f->lineGap_ = static_cast<float>(g) * f->impl_->emScale;
  return f;
}

int Font::glyphIndex(uint32_t cp) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
}

float Font::advance(int glyph) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
  return static_cast<float>(adv) * impl_->emScale;
}

float Font::kerning(int glyph, int next) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, glyph, next)) * impl_->emScale;
}

GlyphBitmap Font::distanceBitmap(int glyph, float emPx, int padding) const {
  GlyphBitmap out;
  // The falloff is divided by the padding at the end, so zero must not get through.
  if (padding < 1) padding = 1;
  const float scale = impl_->emScale * emPx;
  if (!(scale > 0)) return out;
  // The same box as stb_truetype's own distance images: the glyph's pixel box grown by the
  // padding on every side.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
  if (x0 == x1 || y0 == y1) return out;
  x0 -= padding;
  y0 -= padding;
  x1 += padding;
  y1 += padding;

  stbtt_vertex* v = nullptr;
  const int n = stbtt_GetGlyphShape(&impl_->info, glyph, &v);
  // Font units (y up) to image texels (y down, from the box's top-left).
  const auto at = [&](float x, float y) {
    // Subtracting the padded box's corner puts its top-left at texel (0, 0); with x0 = -3, an
    // outline point at pixel 2 lands at 5.
    return Vec2{x * scale - static_cast<float>(x0), -y * scale - static_cast<float>(y0)};
  };
  DistanceField field;
  for (int i = 0; i < n; ++i) {
    const Vec2 p = at(v[i].x, v[i].y);
    switch (v[i].type) {
      case STBTT_vmove: field.moveTo(p); break;
      case STBTT_vline: field.lineTo(p); break;
      case STBTT_vcurve: field.quadTo(at(v[i].cx, v[i].cy), p); break;
      case STBTT_vcubic: field.cubicTo(at(v[i].cx, v[i].cy), at(v[i].cx1, v[i].cy1), p); break;
      default: break;
    }
  }
  stbtt_FreeShape(&impl_->info, v);

  out.width = x1 - x0;
  out.height = y1 - y0;
  out.offsetX = x0;
  out.offsetY = y0;
  // A padding of 4 gives 32 levels per texel, so the value falls from 128 to 0 four texels outside
  // the outline.
  out.pixels = field.render(out.width, out.height, 128.0f / static_cast<float>(padding));
  return out;
}

}  // namespace g51
