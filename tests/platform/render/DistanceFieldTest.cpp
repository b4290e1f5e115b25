#include "platform/render/DistanceField.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/Font.h"

namespace g51 {
namespace {

// Four edges; the last one back to the start is left for the field to close.
void square(DistanceField& f, Vec2 lo, Vec2 hi, bool clockwise = true) {
  f.moveTo(lo);
  if (clockwise) {
    f.lineTo({hi.x, lo.y});
    f.lineTo(hi);
    f.lineTo({lo.x, hi.y});
  } else {
    f.lineTo({lo.x, hi.y});
    f.lineTo(hi);
    f.lineTo({hi.x, lo.y});
  }
}

TEST(DistanceField, TexelsHoldTheSignedDistanceOfTheirCentres) {
  DistanceField f;
  square(f, {5, 5}, {15, 15});
  const auto img = f.render(20, 20, 32.0f);  // falls off over 4 texels
  ASSERT_EQ(img.size(), 400u);
  struct Case {
    int x, y;
    int value;
  } cases[] = {
      {10, 10, 255},  // deep inside
      {0, 0, 0},      // far outside
      {4, 10, 112},   // centre 0.5 outside the left edge: 128 - 32 * 0.5
      {5, 10, 144},   // 0.5 inside
      {6, 10, 176},   // 1.5 inside
      {10, 16, 80},   // 1.5 below the bottom edge
      {3, 3, 60},     // off the corner: 128 - 32 * 1.5 * sqrt(2), truncated
      {14, 14, 144},  // inside the far corner, 0.5 from both edges
  };
  for (const Case& c : cases) EXPECT_EQ(img[static_cast<size_t>(c.y * 20 + c.x)], c.value) << c.x << "," << c.y;
}

TEST(DistanceField, ContoursCombineByWinding) {
  // A contour wound the other way inside cuts a hole; one wound the same way keeps it filled.
  DistanceField hole, twice;
  square(hole, {2, 2}, {18, 18});
  square(hole, {8, 8}, {12, 12}, false);
  square(twice, {2, 2}, {18, 18});
  square(twice, {8, 8}, {12, 12}, true);
  const auto a = hole.render(20, 20, 64.0f), b = twice.render(20, 20, 64.0f);
  // Texel (10, 10) is 1.5 from the inner square's nearest edge.
  EXPECT_EQ(a[10 * 20 + 10], 32) << "in the hole: outside";
  EXPECT_EQ(b[10 * 20 + 10], 224) << "covered twice: inside (every edge counts for the distance)";
  EXPECT_EQ(a[4 * 20 + 4], 255);
  // A lone point marks nothing; a contour left open closes itself.
  DistanceField open, closed, dot;
  square(dot, {2, 2}, {18, 18});
  dot.moveTo({10, 10});
  dot.lineTo({10, 10});
  square(open, {2, 2}, {18, 18});
  square(closed, {2, 2}, {18, 18});
  closed.lineTo({2, 2});
  EXPECT_EQ(open.render(20, 20, 64.0f), closed.render(20, 20, 64.0f));
  EXPECT_EQ(dot.render(20, 20, 64.0f), closed.render(20, 20, 64.0f));
}

TEST(DistanceField, NothingToDrawGivesNothing) {
  DistanceField f;
  EXPECT_TRUE(f.render(0, 5, 32).empty());
  EXPECT_TRUE(f.render(5, 5, 0).empty());
  const auto blank = f.render(3, 3, 32);
  EXPECT_EQ(blank, std::vector<uint8_t>(9, 0)) << "no outline: all outside";
}

// Our glyph images against stb_truetype's own (which tests every texel against every
// curve exactly): the same boxes, and values one level apart at most (flattened curves,
// float rounding), in a small share of the texels.
TEST(DistanceField, GlyphsMatchStbTruetypesDistanceImages) {
  for (const char* path : {kDefaultFontPath, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
    auto font = Font::load(path);
    ASSERT_NE(font, nullptr) << path;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
    const float emPx = 32;
    const int padding = 4;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, emPx);
    std::u32string chars;
    for (char32_t c = 33; c < 127; ++c) chars += c;
    chars += U"\u00B0\u00D7\u00E9\u25B6\u25A1";  // degree, times, e acute, and two UI signs
    size_t texels = 0, differing = 0;
    for (char32_t c : chars) {
      const int g = font->glyphIndex(c);
      ASSERT_NE(g, 0) << static_cast<uint32_t>(c);
      const GlyphBitmap ours = font->distanceBitmap(g, emPx, padding);
      int w = 0, h = 0, xo = 0, yo = 0;
      unsigned char* ref = stbtt_GetGlyphSDF(&info, scale, g, padding, 128, 128.0f / padding, &w, &h, &xo, &yo);
      ASSERT_NE(ref, nullptr);
      EXPECT_EQ(ours.width, w);
      EXPECT_EQ(ours.height, h);
      EXPECT_EQ(ours.offsetX, xo);
      EXPECT_EQ(ours.offsetY, yo);
      if (ours.width == w && ours.height == h) {
        for (size_t i = 0; i < ours.pixels.size(); ++i) {
          const int d = std::abs(static_cast<int>(ours.pixels[i]) - static_cast<int>(ref[i]));
          ASSERT_LE(d, 1) << path << " U+" << std::hex << static_cast<uint32_t>(c) << " texel " << std::dec << i;
          if (d != 0) ++differing;
        }
        texels += ours.pixels.size();
      }
      stbtt_FreeSDF(ref, nullptr);
    }
    EXPECT_LT(static_cast<double>(differing), 0.1 * static_cast<double>(texels)) << path;
  }
}

}  // namespace
}  // namespace g51
