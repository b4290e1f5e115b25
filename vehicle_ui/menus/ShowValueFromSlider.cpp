/*
 * Keeps a label in step with a slider, from an initial fill on enable through value changes until
 * disable.
 */
#include "vehicle_ui/menus/ShowValueFromSlider.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Format.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void ShowValueFromSlider::onEnable() {
  m_text = object().getComponent<Text>();
  if (isLive(slider)) {
    m_sliderHandler.attach(slider->onValueChanged, [this](float v) { SliderChanged(v); });
    // Shows the current value at once, without waiting for the slider to move.
    SliderChanged(slider->value());
  } else {
    // With no live slider the label reads zero, "0.0" in the default format.
    SliderChanged(0);
  }
}

void ShowValueFromSlider::onDisable() { m_sliderHandler.detach(); }

void ShowValueFromSlider::SliderChanged(float value) {
  if (isLive(m_text)) m_text->text = formatNumber(value, format);
}

}  // namespace g51
