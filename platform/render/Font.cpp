#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace g51 {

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
  f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto& d = f->impl_->data;
  const int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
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
  if (padding < 1) padding = 1;
  const float scale = impl_->emScale * emPx;
  const float perPixel = 128.0f / static_cast<float>(padding);
  unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale, glyph, padding, 128, perPixel,
                                         &out.width, &out.height, &out.offsetX, &out.offsetY);
  if (!sdf) return GlyphBitmap{};
  out.pixels.assign(sdf, sdf + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  stbtt_FreeSDF(sdf, nullptr);
  return out;
}

}  // namespace g51
