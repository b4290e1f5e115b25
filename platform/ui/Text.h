#pragma once
// A text label drawn in DejaVu Sans by the renderer.
#include <string>

#include "platform/ui/Graphic.h"

namespace g51 {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  static constexpr const char* kClassName = "Text";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24;  ///< canvas units (pixels of the 1280x720 reference layout)
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
};

}  // namespace g51
