#pragma once
// A horizontal value slider. The value is always kept within [minValue, maxValue].
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/core/Ref.h"

namespace g51 {

class RectTransform;

class Slider : public Selectable {
 public:
  static constexpr const char* kClassName = "Slider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  Event<float> onValueChanged;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    ///< stretched to the value; may be null
  Ref<RectTransform> handleRect;  ///< moved to the value; may be null

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range (swapped if given backwards) and clamps the value into it.
  void setRange(float min, float max);
  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

  unsigned pointerEvents() const override;
  void onPointerPress(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onEnable() override { updateVisuals(); }

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEvent& e);
  void updateVisuals();
  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace g51
