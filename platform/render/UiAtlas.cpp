#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <cmath>

namespace g51 {

namespace {

std::vector<uint32_t> bakedCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u,
                     0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0x00D7u})
    cps.push_back(c);
  return cps;
}

constexpr int kGap = 1;  // texels between entries so linear filtering never bleeds

}  // namespace

UiAtlas::Place UiAtlas::allocate(int w, int h) {
  if (shelfX_ + w + kGap > width_) {
    shelfY_ += shelfH_ + kGap;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  Place p{shelfX_, shelfY_};
  shelfX_ += w + kGap;
  shelfH_ = std::max(shelfH_, h);
  if (shelfY_ + shelfH_ > height_) {
    height_ = shelfY_ + shelfH_;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  }
  return p;
}

void UiAtlas::blit(const Place& at, int w, int h, const uint8_t* src) {
  for (int row = 0; row < h; ++row)
    std::copy(src + static_cast<size_t>(row) * static_cast<size_t>(w),
              src + static_cast<size_t>(row + 1) * static_cast<size_t>(w),
              pixels_.begin() + static_cast<long>((at.y + row) * width_ + at.x));
}

UvRect UiAtlas::uvOf(int x, int y, int w, int h) const {
  return {static_cast<float>(x) / static_cast<float>(width_), static_cast<float>(y),
          static_cast<float>(x + w) / static_cast<float>(width_), static_cast<float>(y + h)};
}

UiAtlas::UiAtlas(const Font& font, float bakeEmPx, int padding) : font_(font) {
  // White: sample only its centre so filtering never reaches the border.
  {
    std::vector<uint8_t> solid(8 * 8, 255);
    Place p = allocate(8, 8);
    blit(p, 8, 8, solid.data());
    white_ = {static_cast<float>(p.x) + 3.5f, static_cast<float>(p.y) + 3.5f,
              static_cast<float>(p.x) + 4.5f, static_cast<float>(p.y) + 4.5f};
    white_.u0 /= static_cast<float>(width_);
    white_.u1 /= static_cast<float>(width_);
  }
  // Circle: a disc that touches the sprite's edges, as distance values.
  {
    const int n = 128, margin = 4;
    const float r = static_cast<float>(n) * 0.5f - static_cast<float>(margin);
    const float perPixel = 128.0f / static_cast<float>(padding);
    std::vector<uint8_t> disc(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = static_cast<float>(x) + 0.5f - static_cast<float>(n) * 0.5f;
        float dy = static_cast<float>(y) + 0.5f - static_cast<float>(n) * 0.5f;
        float v = 128.0f + (r - std::sqrt(dx * dx + dy * dy)) * perPixel;
        disc[static_cast<size_t>(y * n + x)] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
      }
    Place p = allocate(n, n);
    blit(p, n, n, disc.data());
    circle_ = uvOf(p.x + margin, p.y + margin, n - 2 * margin, n - 2 * margin);
  }
  for (uint32_t cp : bakedCodepoints()) {
    int g = font_.glyphIndex(cp);
    if (g == 0) continue;
    AtlasGlyph ag;
    ag.fontGlyph = g;
    ag.advance = font_.advance(g);
    GlyphBitmap bm = font_.distanceBitmap(g, bakeEmPx, padding);
    if (bm.width > 0 && bm.height > 0) {
      Place p = allocate(bm.width, bm.height);
      blit(p, bm.width, bm.height, bm.pixels.data());
      ag.uv = uvOf(p.x, p.y, bm.width, bm.height);
      ag.x0 = static_cast<float>(bm.offsetX) / bakeEmPx;
      ag.x1 = static_cast<float>(bm.offsetX + bm.width) / bakeEmPx;
      ag.y1 = static_cast<float>(-bm.offsetY) / bakeEmPx;
      ag.y0 = static_cast<float>(-bm.offsetY - bm.height) / bakeEmPx;
    }
    glyphs_[cp] = ag;
  }
  // Rows were counted in texels while the height grew; make v relative now.
  const float h = static_cast<float>(std::max(height_, 1));
  auto fix = [h](UvRect& uv) {
    uv.v0 /= h;
    uv.v1 /= h;
  };
  fix(white_);
  fix(circle_);
  for (auto& [cp, g] : glyphs_) fix(g.uv);
  auto q = glyphs_.find('?');
  if (q != glyphs_.end()) fallback_ = q->second;
}

const AtlasGlyph& UiAtlas::glyph(uint32_t cp) const {
  auto it = glyphs_.find(cp);
  return it != glyphs_.end() ? it->second : fallback_;
}

float UiAtlas::kerning(const AtlasGlyph& a, const AtlasGlyph& b) const {
  return font_.kerning(a.fontGlyph, b.fontGlyph);
}

}  // namespace g51
