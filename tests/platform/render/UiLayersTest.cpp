#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/UiLayers.h"

namespace g51 {
namespace {

// A square of two triangles at (x, y), `size` units wide; textured ones get an atlas
// coordinate, solid ones the solid marker. The red byte names the square.
void square(std::vector<UiVertex>& v, float x, float y, float size, bool textured, uint8_t name) {
  const float u = textured ? 0.5f : UiBatch::kSolidU;
  auto at = [&](float px, float py) { return UiVertex{px, py, u, u, {name, 0, 0, 255}, textured ? 0.1f : 0.0f}; };
  v.insert(v.end(), {at(x, y), at(x + size, y), at(x + size, y + size), at(x, y), at(x + size, y + size),
                     at(x, y + size)});
}

struct Piece {
  float x, y, size;
  bool textured;
};

struct Case {
  const char* what;
  std::vector<Piece> pieces;  ///< in the order drawn; the red byte is the index
  std::string runs;           ///< 's' a solid run, 't' a textured one
  std::string order;          ///< the pieces' indices in the order the runs draw them
};

TEST(UiLayers, RunsKeepTheOrderWhereverPiecesOverlap) {
  const std::vector<Case> cases = {
      {"a panel and its label", {{0, 0, 100, false}, {10, 10, 20, true}}, "st", "01"},
      {"labels over two panels: both panels first", {{0, 0, 100, false}, {10, 10, 20, true}, {200, 0, 100, false},
                                                     {210, 10, 20, true}}, "st", "0213"},
      {"a panel over an earlier label covers it", {{10, 10, 20, true}, {0, 0, 100, false}}, "ts", "01"},
      {"a panel over one label, beside another", {{10, 10, 20, true}, {500, 0, 50, false}, {0, 0, 100, false},
                                                  {20, 20, 10, true}}, "stst", "1023"},
      {"touching is not covering", {{0, 0, 10, true}, {10, 0, 10, false}}, "st", "10"},
      {"only solid", {{0, 0, 10, false}, {5, 5, 10, false}}, "s", "01"},
      {"only textured", {{0, 0, 10, true}, {5, 5, 10, true}}, "t", "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UiVertex> in, out;
    for (size_t i = 0; i < c.pieces.size(); ++i)
      square(in, c.pieces[i].x, c.pieces[i].y, c.pieces[i].size, c.pieces[i].textured, static_cast<uint8_t>(i));
    std::vector<UiRun> runs;
    UiLayers layers;
    layers.arrange(in, out, runs);
    ASSERT_EQ(out.size(), in.size());
    std::string kinds, order;
    size_t next = 0;
    for (const UiRun& r : runs) {
      EXPECT_EQ(r.first, next);  // runs tile the list in order
      next += r.count;
      kinds += r.textured ? 't' : 's';
      for (size_t i = r.first; i < r.first + r.count; ++i) EXPECT_EQ(out[i].u >= 0, r.textured);
    }
    EXPECT_EQ(next, out.size());
    for (size_t i = 0; i < out.size(); i += 6) order += static_cast<char>('0' + out[i].rgba[0]);
    EXPECT_EQ(kinds, c.runs);
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace g51
