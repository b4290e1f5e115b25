#pragma once
// A text label showing a slider's value with a number format ("0.0": one decimal).
#include <string>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class ShowValueFromSlider : public Component {
 public:
  static constexpr const char* kClassName = "ShowValueFromSlider";
  const char* className() const override { return kClassName; }

  Ref<Slider> slider;
  std::string format = "0.0";  ///< '0' a digit always written, '.' the decimal point

  void onEnable() override;
  void onDisable() override;

 private:
  void SliderChanged(float value);

  Ref<Text> m_text;  ///< the label on this component's own object, looked up when enabled
  AttachedHandler<float> m_sliderHandler;
};

}  // namespace g51
