#pragma once
// Sorts a frame's UI triangles into runs for two programs: solid areas, which need no
// texture, and distance-field edges (glyphs, round rims, sprites). On a software
// rasteriser a texture lookup costs more than the rest of a UI pixel, and one program for
// both would pay it on every solid pixel too (both sides of a branch run).
//
// Order is kept wherever it shows: runs alternate solid, textured, solid, ... and a solid
// triangle moves ahead of the textured ones before it only when it overlaps none of them,
// so a panel drawn over text still covers it. A plain HUD (panels, then their labels) is
// two runs.
#include <vector>

#include "platform/render/UiBatch.h"

namespace g51 {

struct UiRun {
  size_t first = 0;  ///< vertex index into the arranged list
  size_t count = 0;  ///< vertices
  bool textured = false;
};

class UiLayers {
 public:
  /// `in` in the order drawn (UiBatch::vertices()); `out` the same triangles grouped as
  /// `runs` describes, in the order the runs are to be drawn. Empty runs are left out.
  void arrange(const std::vector<UiVertex>& in, std::vector<UiVertex>& out, std::vector<UiRun>& runs);

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct Layer {
    std::vector<UiVertex> solid, textured;
  };
  std::vector<Layer> layers_;
  size_t used_ = 0;
  static constexpr size_t kMaxBoxesPerLayer = 2048;
  /// Where the current layer's textured triangles lie, one box per quad.
  std::vector<Box> texturedBoxes_;
};

}  // namespace g51
