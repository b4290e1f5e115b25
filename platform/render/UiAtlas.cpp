/*
 * Packs glyphs and UI shapes into one single-channel texture as distance fields, with 128 at the
 * outline and larger values inside. The constructor bakes the fixed sprites; glyphs are baked on
 * first request, so const calls can still change the pixels, the shelf position and the glyph
 * cache. Each write widens a range of dirty rows, which takeDirtyRows hands over and resets. After
 * asking for glyphs, a caller has to take that range again to see the new texels.
 */
#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/Vec.h"
#include "platform/render/DistanceField.h"

namespace g51 {

namespace {

constexpr int kGap = 1;           // texels between entries so linear filtering never bleeds
// Sits above every Unicode code point, so both faces can share one glyph map.
constexpr uint32_t kBoldBit = 1u << 31;
constexpr int kShapeSize = 96;    // texels per baked shape
constexpr int kShapeMargin = 6;   // texels of falloff around a shape

// Ten corners 36 degrees apart, alternating between radius 0.5 and 0.2, starting with the top tip
// at (0.5, 0.97).
std::vector<Vec2> starPolygon() {
  std::vector<Vec2> s;
  for (int j = 0; j < 10; ++j) {
    float a = kPi * 0.5f + static_cast<float>(j) * kPi / 5.0f;
    float r = (j % 2 == 0) ? 0.5f : 0.2f;
    s.push_back({0.5f + std::cos(a) * r, 0.47f + std::sin(a) * r});
  }
  return s;
}

}  // namespace

// The match is exact and case-sensitive; an unknown or empty name gives White.
UiSprite uiSpriteFromName(std::string_view n) {
  if (n == "round") return UiSprite::Round;
  if (n == "circle") return UiSprite::Circle;
  if (n == "ring") return UiSprite::Ring;
  if (n == "arrow") return UiSprite::Arrow;
  if (n == "star") return UiSprite::Star;
  if (n == "needle") return UiSprite::Needle;
  return UiSprite::White;
}

// Fills shelves from left to right; a shelf is as tall as its tallest entry, and space is never
// given back. ok is false when the entry does not fit.
UiAtlas::Place UiAtlas::allocate(int w, int h) const {
  if (w > kWidth) return {0, 0, false};
  if (shelfX_ + w + kGap > kWidth) {
    shelfY_ += shelfH_ + kGap;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kHeight) return {0, 0, false};
  Place p{shelfX_, shelfY_, true};
  shelfX_ += w + kGap;
  shelfH_ = std::max(shelfH_, h);
  return p;
}

void UiAtlas::blit(const Place& at, int w, int h, const uint8_t* src) const {
  for (int row = 0; row < h; ++row)
    std::copy(src + static_cast<size_t>(row) * static_cast<size_t>(w),
              src + static_cast<size_t>(row + 1) * static_cast<size_t>(w),
              pixels_.begin() + static_cast<long>((at.y + row) * kWidth + at.x));
  // Equal bounds mean nothing is dirty. Otherwise the range grows to cover both areas, including
  // clean rows between them; dirtyLast_ is one past the last row.
  if (dirtyFirst_ == dirtyLast_) {
    dirtyFirst_ = at.y;
    dirtyLast_ = at.y + h;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, at.y);
    dirtyLast_ = std::max(dirtyLast_, at.y + h);
  }
}

void UiAtlas::takeDirtyRows(int& first, int& last) const {
  first = dirtyFirst_;
  last = dirtyLast_;
  dirtyFirst_ = dirtyLast_ = 0;
}

UvRect UiAtlas::uvOf(int x, int y, int w, int h) const {
  return {static_cast<float>(x) / kWidth, static_cast<float>(y) / kHeight, static_cast<float>(x + w) / kWidth,
          static_cast<float>(y + h) / kHeight};
}

// Takes distances in texels, positive inside. With a margin of 6 each texel is worth 21.3 levels:
// the edge is 128, one texel inside is 149, and six texels outside is 0.
UvRect UiAtlas::bakeShape(const std::vector<float>& distPx, int n, int margin) {
  std::vector<uint8_t> px(distPx.size());
  const float perPixel = 128.0f / static_cast<float>(margin);
  for (size_t i = 0; i < distPx.size(); ++i)
    px[i] = static_cast<uint8_t>(std::clamp(128.0f + distPx[i] * perPixel, 0.0f, 255.0f));
  return placeShape(px, n, margin);
}

UvRect UiAtlas::placeShape(const std::vector<uint8_t>& px, int n, int margin) {
  Place p = allocate(n, n);
  blit(p, n, n, px.data());
  // The margin is left out of the UVs, so a quad's edges match the unit square the shape was drawn
  // in.
  return uvOf(p.x + margin, p.y + margin, n - 2 * margin, n - 2 * margin);
}

// Returns null when the font lacks the character or the atlas has no room, and glyph then falls
// back. A glyph without a bitmap, such as a space, is still cached for its advance.
const AtlasGlyph* UiAtlas::bake(uint32_t cp, bool bold) const {
  const Font& font = bold ? *bold_ : regular_;
  int g = font.glyphIndex(cp);
  if (g == 0) return nullptr;
  AtlasGlyph ag;
  ag.fontGlyph = g;
  ag.advance = font.advance(g);
  GlyphBitmap bm = font.distanceBitmap(g, bakeEmPx_, padding_);
  if (bm.width > 0 && bm.height > 0) {
    Place p = allocate(bm.width, bm.height);
    if (!p.ok) return nullptr;
    blit(p, bm.width, bm.height, bm.pixels.data());
    ag.uv = uvOf(p.x, p.y, bm.width, bm.height);
    ag.x0 = static_cast<float>(bm.offsetX) / bakeEmPx_;
    ag.x1 = static_cast<float>(bm.offsetX + bm.width) / bakeEmPx_;
    // Bitmap offsets run down from the baseline while glyph coordinates run up, hence the
    // negation: offsetY -20 and height 24 at 32 px per em give y1 = 0.625 and y0 = -0.125.
    ag.y1 = static_cast<float>(-bm.offsetY) / bakeEmPx_;
    ag.y0 = static_cast<float>(-bm.offsetY - bm.height) / bakeEmPx_;
  }
  return &(glyphs_[cp | (bold ? kBoldBit : 0)] = ag);
}

UiAtlas::UiAtlas(const Font& regular, const Font* bold, float bakeEmPx, int padding)
    : regular_(regular),
      bold_(bold),
      bakeEmPx_(bakeEmPx > 4 ? bakeEmPx : 4),
      padding_(padding > 0 ? padding : 1),
      pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {
  {
    // White: sample only its centre so filtering never reaches the border.
    std::vector<uint8_t> solid(8 * 8, 255);
    Place p = allocate(8, 8);
    blit(p, 8, 8, solid.data());
    const float u = (static_cast<float>(p.x) + 4.0f) / kWidth, v = (static_cast<float>(p.y) + 4.0f) / kHeight;
    // Both UV corners are the same point, so a quad of any size samples a single solid spot.
    sprites_[static_cast<int>(UiSprite::White)] = {u, v, u, v};
  }
  // Shapes as distance fields over an n x n cell; inner (n - 2m) texels span the sprite.
  const int n = kShapeSize, m = kShapeMargin;
  const float inner = static_cast<float>(n - 2 * m);
  auto shape = [&](const std::function<float(Vec2)>& unitDistance) {
    std::vector<float> d(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Texture rows run down; the unit square's y runs up.
        Vec2 u{(static_cast<float>(x) + 0.5f - static_cast<float>(m)) / inner,
               1.0f - (static_cast<float>(y) + 0.5f - static_cast<float>(m)) / inner};
        // Shapes measure in units of the square; inner, 84 texels here, converts that to the
        // texels bakeShape expects.
        d[static_cast<size_t>(y * n + x)] = unitDistance(u) * inner;
      }
    return bakeShape(d, n, m);
  };
  auto disc = [](Vec2 u) { return 0.5f - (u - Vec2{0.5f, 0.5f}).length(); };
  sprites_[static_cast<int>(UiSprite::Circle)] = shape(disc);
  sprites_[static_cast<int>(UiSprite::Round)] = sprites_[static_cast<int>(UiSprite::Circle)];
  // The nearer of the outer and inner edge wins. The band is 0.11 wide, so its middle lies 4.6
  // texels deep and peaks near 226, not 255.
  sprites_[static_cast<int>(UiSprite::Ring)] = shape([](Vec2 u) {
    float r = (u - Vec2{0.5f, 0.5f}).length();
    return std::min(0.5f - r, r - 0.39f);
  });
  // Polygons in the unit square, y up; the distance field measures only the texels near
  // their edges, which a texel-by-texel test against every edge took a millisecond over.
  auto polygon = [&](const std::vector<Vec2>& loop) {
    DistanceField field;
    for (size_t i = 0; i < loop.size(); ++i) {
      // Flips y as the sampled shapes do: y = 1 lands on row 6 and y = 0 on row 90.
      const Vec2 t{static_cast<float>(m) + loop[i].x * inner, static_cast<float>(m) + (1.0f - loop[i].y) * inner};
      if (i == 0) field.moveTo(t);
      else field.lineTo(t);
    }
    // Uses the same levels per texel as bakeShape, so shapeSlopePerTexel holds for both kinds of
    // shape.
    return placeShape(field.render(n, n, 128.0f / static_cast<float>(m)), n, m);
  };
  sprites_[static_cast<int>(UiSprite::Arrow)] =
      polygon({{0, 0.32f}, {0.55f, 0.32f}, {0.55f, 0.06f}, {1, 0.5f}, {0.55f, 0.94f}, {0.55f, 0.68f}, {0, 0.68f}});
  sprites_[static_cast<int>(UiSprite::Star)] = polygon(starPolygon());
  sprites_[static_cast<int>(UiSprite::Needle)] = polygon({{0.3f, 0}, {0.7f, 0}, {0.54f, 1}, {0.46f, 1}});
  blank_.advance = 0.5f;
}

// Change in the sampled 0..1 value per texel of distance, about 0.084; it follows kShapeMargin.
float UiAtlas::shapeSlopePerTexel() { return 128.0f / 255.0f / static_cast<float>(kShapeMargin); }

const AtlasGlyph& UiAtlas::glyph(uint32_t cp, bool bold) const {
  // Without a bold face, bold requests share the regular entries instead of baking duplicates.
  bold = bold && bold_;
  const uint32_t key = cp | (bold ? kBoldBit : 0);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (const AtlasGlyph* g = bake(cp, bold)) return *g;
  // Ends the recursion below when even '?' cannot be baked.
  if (cp == '?') return blank_;
  // Remember the stand-in so a missing character is looked up in the font only once.
  return glyphs_[key] = glyph('?', bold);
}

float UiAtlas::kerning(const AtlasGlyph& a, const AtlasGlyph& b, bool bold) const {
  // Index 0 marks an entry with no font glyph, such as the blank one, so there is no pair to look
  // up.
  if (a.fontGlyph == 0 || b.fontGlyph == 0) return 0;
  const Font& f = (bold && bold_) ? *bold_ : regular_;
  return f.kerning(a.fontGlyph, b.fontGlyph);
}

}  // namespace g51
