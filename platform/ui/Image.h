#pragma once
// A filled rectangle (optionally a named sprite), with a fill amount for meters and dials.
#include <string>

#include "platform/ui/Graphic.h"

namespace g51 {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  static constexpr const char* kClassName = "Image";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }

  /// The renderer's name for the shape: "" a plain rectangle, "round" rounded corners,
  /// "circle", "ring", "arrow", "star", "needle" ...
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  /// 2 top, 3 left (where the fill starts), turning clockwise.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  /// Kept within 0..1; NaN counts as 0.
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace g51
