#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiBatch.h"

namespace g51 {
namespace {

class TextAndBatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = Font::load(kDefaultFontPath, &error).release();
    ASSERT_NE(font_, nullptr) << error;
    atlas_ = new UiAtlas(*font_);
  }
  static void TearDownTestSuite() {
    delete atlas_;
    delete font_;
  }
  static Font* font_;
  static UiAtlas* atlas_;
};
Font* TextAndBatch::font_ = nullptr;
UiAtlas* TextAndBatch::atlas_ = nullptr;

// Bounds of a layout's quads.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box boundsOf(const std::vector<PlacedGlyph>& g) {
  Box b;
  for (const PlacedGlyph& q : g) {
    b.x0 = std::min(b.x0, q.min.x);
    b.y0 = std::min(b.y0, q.min.y);
    b.x1 = std::max(b.x1, q.max.x);
    b.y1 = std::max(b.y1, q.max.y);
  }
  return b;
}

TEST(Font, MissingFileIsReported) {
  std::string error;
  EXPECT_EQ(Font::load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(TextAndBatch, FontMetricsAreSane) {
  EXPECT_GT(font_->ascent(), 0.7f);
  EXPECT_LT(font_->descent(), -0.1f);
  EXPECT_NE(font_->glyphIndex('A'), 0);
  EXPECT_GT(font_->advance(font_->glyphIndex('W')), font_->advance(font_->glyphIndex('i')));
  // DejaVu kerns "AV" tighter than its two advances.
  EXPECT_LT(font_->kerning(font_->glyphIndex('A'), font_->glyphIndex('V')), 0.0f);
}

TEST_F(TextAndBatch, LineWidthIsAdvancesPlusKerningScaledBySize) {
  TextLayout layout(*atlas_);
  const AtlasGlyph &a = atlas_->glyph('A'), &v = atlas_->glyph('V');
  float expected = (a.advance + atlas_->kerning(a, v) + v.advance) * 30.0f;
  EXPECT_NEAR(layout.lineWidth(U"AV", 30.0f), expected, 1e-4f);
  EXPECT_LT(layout.lineWidth(U"AV", 30.0f), layout.lineWidth(U"AA", 30.0f) + 1e-4f);
  EXPECT_FLOAT_EQ(layout.lineWidth(U"", 30.0f), 0.0f);
}

TEST_F(TextAndBatch, HorizontalAlignmentPlacesTheLineInTheRect) {
  TextLayout layout(*atlas_);
  const Rect r{100, 50, 400, 80};
  TextStyle st;
  st.size = 32;
  const float width = layout.lineWidth(U"Speed 88", st.size);
  // The pen starts at the left edge, is centred, or ends at the right edge; glyph quads
  // start at the pen plus the first glyph's side bearing.
  const float bearing = atlas_->glyph('S').x0 * st.size;
  struct Case {
    HAlign align;
    float penX;
  } cases[] = {{HAlign::Left, r.x}, {HAlign::Center, r.x + (r.width - width) / 2}, {HAlign::Right, r.x + r.width - width}};
  for (const Case& c : cases) {
    st.hAlign = c.align;
    std::vector<PlacedGlyph> g;
    layout.layout("Speed 88", r, st, g);
    ASSERT_EQ(g.size(), 7u);  // the space has no quad
    EXPECT_NEAR(boundsOf(g).x0, c.penX + bearing, 1e-3f) << static_cast<int>(c.align);
  }
}

TEST_F(TextAndBatch, VerticalAlignmentUsesTheFontsAscentAndDescent) {
  TextLayout layout(*atlas_);
  const Rect r{0, 100, 300, 200};
  TextStyle st;
  st.size = 40;
  auto baselineFor = [&](VAlign v) {
    st.vAlign = v;
    std::vector<PlacedGlyph> g;
    layout.layout("H", r, st, g);
    // 'H' sits on the baseline: its quad's bottom is the baseline less the padding.
    return g.at(0).min.y - atlas_->glyph('H').y0 * st.size;
  };
  const float asc = atlas_->ascent() * st.size, desc = atlas_->descent() * st.size;
  EXPECT_NEAR(baselineFor(VAlign::Top), r.y + r.height - asc, 1e-3f);
  EXPECT_NEAR(baselineFor(VAlign::Bottom), r.y - desc, 1e-3f);
  // Middle: the space above the ascent equals the space below the descent.
  float mid = baselineFor(VAlign::Middle);
  EXPECT_NEAR((r.y + r.height) - (mid + asc), (mid + desc) - r.y, 1e-3f);
}

TEST_F(TextAndBatch, LinesBreakAtNewlinesAndWhenWrapping) {
  TextLayout layout(*atlas_);
  TextStyle st;
  st.size = 20;
  TextLines two = layout.breakLines("one\ntwo", 1000, st);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[1], U"two");
  st.wrap = true;
  const float w = std::max(layout.lineWidth(U"alpha beta", st.size), layout.lineWidth(U"gamma delta", st.size)) + 1;
  ASSERT_GT(layout.lineWidth(U"alpha beta gamma", st.size), w);
  TextLines wrapped = layout.breakLines("alpha beta gamma delta", w, st);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[0], U"alpha beta");
  EXPECT_EQ(wrapped.lines[1], U"gamma delta");
  for (float lw : wrapped.widths) EXPECT_LE(lw, w);
  // A word wider than the rectangle stands on its own line rather than vanishing.
  TextLines narrow = layout.breakLines("extraordinarily long", 10, st);
  ASSERT_EQ(narrow.lines.size(), 2u);
  EXPECT_EQ(narrow.lines[0], U"extraordinarily");
  // Successive baselines are one line height apart.
  std::vector<PlacedGlyph> g;
  st.wrap = false;
  layout.layout("H\nH", {0, 0, 100, 100}, st, g);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_NEAR(g[0].min.y - g[1].min.y, layout.lineHeight(st), 1e-3f);
}

TEST(TextLayoutUtf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"abc", U"abc"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac" "5", U"\u20ac5"},
      {"\xf0\x9f\x9a\x97", U"\U0001F697"},
      {"a\xff" "b", U"a\uFFFDb"},
      {"\xe2\x82", U"\uFFFD\uFFFD"},
      {"\xc3(", U"\uFFFD("},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::decodeUtf8(c.in), c.out) << c.in;
}

TEST(UiAtlas, BakesGlyphsOnFirstUseAndMarksTheirRows) {
  auto font = Font::load(kDefaultFontPath);
  ASSERT_TRUE(font);
  UiAtlas atlas(*font);
  int first = 0, last = 0;
  atlas.takeDirtyRows(first, last);
  EXPECT_LT(first, last);  // the sprites
  atlas.takeDirtyRows(first, last);
  EXPECT_EQ(first, last);  // nothing new since
  EXPECT_EQ(atlas.glyphCount(), 0u);
  const AtlasGlyph& g = atlas.glyph(U'\u00c5');  // any character of the font, not only ASCII
  EXPECT_FALSE(g.blank());
  EXPECT_EQ(atlas.glyphCount(), 1u);
  atlas.takeDirtyRows(first, last);
  const int glyphTop = static_cast<int>(g.uv.v0 * static_cast<float>(atlas.height()) + 0.5f);
  EXPECT_LE(first, glyphTop);
  EXPECT_GT(last, glyphTop);
  // A second use is served from the cache: same entry, nothing dirty.
  EXPECT_EQ(&atlas.glyph(U'\u00c5'), &g);
  atlas.takeDirtyRows(first, last);
  EXPECT_EQ(first, last);
}

TEST_F(TextAndBatch, AtlasHasSpritesGlyphsAndAFallback) {
  EXPECT_EQ(atlas_->pixels().size(), static_cast<size_t>(atlas_->width() * atlas_->height()));
  EXPECT_FALSE(atlas_->glyph('A').blank());
  EXPECT_TRUE(atlas_->glyph(' ').blank());
  EXPECT_GT(atlas_->glyph(' ').advance, 0.0f);
  // A codepoint we never baked draws as '?'.
  EXPECT_EQ(atlas_->glyph(0x4E2D).fontGlyph, atlas_->glyph('?').fontGlyph);
  // The white texel is fully inside; the circle is inside at its centre and outside at
  // its corner.
  auto texel = [&](float u, float v) {
    int x = std::clamp(static_cast<int>(u * static_cast<float>(atlas_->width())), 0, atlas_->width() - 1);
    int y = std::clamp(static_cast<int>(v * static_cast<float>(atlas_->height())), 0, atlas_->height() - 1);
    return atlas_->pixels()[static_cast<size_t>(y * atlas_->width() + x)];
  };
  UvRect w = atlas_->sprite(UiSprite::White);
  EXPECT_EQ(texel(w.u0, w.v0), 255);
  UvRect c = atlas_->sprite(UiSprite::Circle);
  EXPECT_GT(texel((c.u0 + c.u1) / 2, (c.v0 + c.v1) / 2), 200);
  EXPECT_LT(texel(c.u0, c.v0), 100);
  UvRect ring = atlas_->sprite(UiSprite::Ring);
  EXPECT_LT(texel((ring.u0 + ring.u1) / 2, (ring.v0 + ring.v1) / 2), 100);  // hollow
  EXPECT_EQ(uiSpriteFromName("needle"), UiSprite::Needle);
  EXPECT_EQ(uiSpriteFromName("no such sprite"), UiSprite::White);
}

TEST_F(TextAndBatch, ImagesFollowTheirTransform) {
  UiBatch batch(*atlas_);
  // Rotate a 100 x 20 bar a quarter turn about its pivot and move it to (640, 360).
  const float c = 0, s = 1;
  Affine2 xf{c, s, -s, c, {640, 360}};
  batch.image(xf, {-50, -10, 100, 20}, Color::white());
  ASSERT_EQ(batch.vertices().size(), 6u);
  for (const UiVertex& v : batch.vertices()) {
    EXPECT_NEAR(std::fabs(v.x - 640), 10, 1e-3f);
    EXPECT_NEAR(std::fabs(v.y - 360), 50, 1e-3f);
  }
  batch.clear();
  batch.image({}, {0, 0, 10, 10}, Color::clear());
  EXPECT_TRUE(batch.vertices().empty());  // invisible images cost nothing
}

TEST_F(TextAndBatch, ClipCutsTrianglesToTheRect) {
  UiBatch batch(*atlas_);
  batch.pushClip({0, 0, 100, 100});
  batch.image({}, {50, 50, 100, 100}, Color::white());
  batch.popClip();
  float area = 0;
  const auto& v = batch.vertices();
  ASSERT_FALSE(v.empty());
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 1].y - v[i].y) * (v[i + 2].x - v[i].x)) / 2;
    for (size_t k = i; k < i + 3; ++k) {
      EXPECT_LE(v[k].x, 100 + 1e-3f);
      EXPECT_LE(v[k].y, 100 + 1e-3f);
    }
  }
  EXPECT_NEAR(area, 50 * 50, 1e-2f);
  // Nested clips intersect; after popping everything nothing is clipped.
  batch.clear();
  batch.pushClip({0, 0, 100, 100});
  batch.pushClip({80, 80, 100, 100});
  batch.image({}, {0, 0, 200, 200}, Color::white());
  for (const UiVertex& p : batch.vertices()) {
    EXPECT_GE(p.x, 80 - 1e-3f);
    EXPECT_LE(p.x, 100 + 1e-3f);
  }
  batch.popClip();
  batch.popClip();
  batch.clear();
  batch.image({}, {0, 0, 200, 200}, Color::white());
  EXPECT_EQ(batch.vertices().size(), 6u);
}

TEST_F(TextAndBatch, RoundImagesAreNineSlicesThatHonourFill) {
  UiBatch batch(*atlas_);
  batch.setCornerRadius(10);
  batch.image({}, {0, 0, 200, 60}, Color::white(), UiSprite::Round);
  // Nine slices, each edge slice cut into its rim strip and a solid inner part.
  EXPECT_EQ(batch.vertices().size(), 13u * 6u);
  // Only the corners and the strips along the rim sample the atlas.
  float texturedArea = 0;
  const auto& v = batch.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    if (v[i].u >= 0)
      texturedArea +=
          std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 1].y - v[i].y) * (v[i + 2].x - v[i].x)) / 2;
  const float room = UiBatch::kEdgeRoom;
  EXPECT_NEAR(texturedArea, 4 * 10 * 10 + 2 * 180 * room + 2 * 40 * room, 1e-2f);
  batch.clear();
  batch.image({}, {0, 0, 200, 60}, Color::white(), UiSprite::Round, {FillMethod::Horizontal, 0.5f, 0, true});
  float maxX = 0;
  for (const UiVertex& v : batch.vertices()) maxX = std::max(maxX, v.x);
  EXPECT_NEAR(maxX, 100, 1e-3f);
}

TEST_F(TextAndBatch, TextBecomesTwoTrianglesPerVisibleGlyph) {
  UiBatch batch(*atlas_);
  TextStyle st;
  st.size = 24;
  st.color = Color{1, 0, 0, 1};
  batch.text({}, {0, 0, 300, 40}, "Stars: 12", st);
  EXPECT_EQ(batch.vertices().size(), 8u * 6u);
  EXPECT_EQ(batch.vertices()[0].rgba[0], 255);
  EXPECT_EQ(batch.vertices()[0].rgba[1], 0);
}

// The edge ramp comes from each triangle's distance slope: twice the size, half the slope
// per canvas unit, the same whichever way the image is turned; a nine-slice edge strip
// (stretched along itself) keeps the corners' slope across it; solid areas have none.
TEST_F(TextAndBatch, EdgeSlopeFollowsTheDrawnSizeOfTheAtlas) {
  UiBatch batch(*atlas_);
  TextStyle st;
  st.size = 20;
  batch.text({}, {0, 0, 300, 60}, "H", st);
  ASSERT_EQ(batch.vertices().size(), 6u);
  const float small = batch.vertices()[0].edgeSlope;
  EXPECT_GT(small, 0.0f);
  for (const UiVertex& v : batch.vertices()) EXPECT_FLOAT_EQ(v.edgeSlope, small);
  batch.clear();
  st.size = 40;
  batch.text({}, {0, 0, 300, 60}, "H", st);
  EXPECT_NEAR(batch.vertices()[0].edgeSlope, small / 2, small * 0.01f);
  batch.clear();
  const float c = std::cos(0.7f), s = std::sin(0.7f);
  st.size = 20;
  batch.text({c, s, -s, c, {100, 100}}, {0, 0, 300, 60}, "H", st);
  EXPECT_NEAR(batch.vertices()[0].edgeSlope, small, small * 0.01f);

  batch.clear();
  batch.setCornerRadius(10);
  batch.image({}, {0, 0, 200, 60}, Color::white(), UiSprite::Round);
  ASSERT_EQ(batch.vertices().size(), 13u * 6u);
  const float corner = batch.vertices()[0].edgeSlope;  // the bottom-left slice comes first
  EXPECT_GT(corner, 0.0f);
  for (const UiVertex& v : batch.vertices()) {
    if (v.u < 0) EXPECT_EQ(v.edgeSlope, 0.0f);  // the solid middle
    else EXPECT_NEAR(v.edgeSlope, corner, corner * 0.01f);
  }
  batch.clear();
  batch.image({}, {0, 0, 200, 60}, Color::white());
  for (const UiVertex& v : batch.vertices()) EXPECT_EQ(v.edgeSlope, 0.0f);
}

// Glyph quads are cut down to the part of their bitmap that can show: every texel left
// outside the drawn quad lies beyond the reach of the edge ramp (a canvas unit a pixel),
// and the quad shrinks less than the bitmap's falloff, never into the ink.
TEST_F(TextAndBatch, GlyphQuadsKeepEveryTexelThatCanShow) {
  for (const float size : {14.0f, 48.0f, 120.0f})
    for (const char* text : {"W", "g", "@", "."}) {
      SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
      UiBatch batch(*atlas_);
      TextStyle st;
      st.size = size;
      batch.text({}, {0, 0, 600, 200}, text, st);
      ASSERT_EQ(batch.vertices().size(), 6u);
      const UvRect whole = atlas_->glyph(static_cast<uint32_t>(text[0])).uv;
      float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
      for (const UiVertex& v : batch.vertices()) {
        u0 = std::min(u0, v.u);
        u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v);
        v1 = std::max(v1, v.v);
      }
      EXPECT_GE(u0, whole.u0 - 1e-6f);
      EXPECT_LE(u1, whole.u1 + 1e-6f);
      // Where alpha reaches 0 one pixel per canvas unit: d <= 0.5 - 0.8 * slope.
      const float limit = 0.5f - 0.8f * batch.vertices()[0].edgeSlope;
      const int W = atlas_->width(), H = atlas_->height();
      int outside = 0;
      for (int y = static_cast<int>(whole.v0 * H); y < static_cast<int>(whole.v1 * H); ++y)
        for (int x = static_cast<int>(whole.u0 * W); x < static_cast<int>(whole.u1 * W); ++x) {
          const float cu = (static_cast<float>(x) + 0.5f) / W, cv = (static_cast<float>(y) + 0.5f) / H;
          if (cu >= u0 && cu <= u1 && cv >= v0 && cv <= v1) continue;
          ++outside;
          const float d = atlas_->pixels()[static_cast<size_t>(y * W + x)] / 255.0f;
          ASSERT_LE(d, limit) << "texel " << x << "," << y << " left out but visible";
        }
      if (size >= 48) {
        EXPECT_GT(outside, 0);  // big text has falloff to spare
      }
    }
}

}  // namespace
}  // namespace g51
