#pragma once
// Lines drawn in the UI: a few series of connected points over the object's rectangle, each
// in its own colour and width. Points are fractions of the rectangle (0,0 its lower-left
// corner, 1,1 its upper-right); points outside are cut at its edges. The renderer draws every
// segment as a thin quad in the same batch as the images and text around it.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/Graphic.h"

namespace g51 {

class LineGraph : public Graphic {
 public:
  static constexpr const char* kClassName = "LineGraph";
  const char* className() const override { return kClassName; }

  struct Series {
    Color color = Color::white();
    float width = 2;            ///< canvas units
    std::vector<Vec2> points;   ///< fractions of the rectangle, left to right
  };
  std::vector<Series> series;

  LineGraph() { raycastTarget = false; }
};

}  // namespace g51
