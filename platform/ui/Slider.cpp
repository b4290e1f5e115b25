/*
 * Keeps a value clamped to a range and shows it through the anchors of the fill and handle.
 * Presses and drags become a fraction of the slider's own rectangle and end in setValue, which
 * updates the visuals before telling listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

std::unique_ptr<Component> Slider::clone() const {
  auto s = std::make_unique<Slider>(*this);
  s->onValueChanged.clear();
  return s;
}

void Slider::setRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  // std::clamp in clampValue needs min_ no greater than max_.
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  setValue(value_);
}

float Slider::clampValue(float v) const {
  // NaN would pass through the clamp and never compare equal to value_.
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  float c = clampValue(v);
  if (c == value_) return;
  value_ = c;
  updateVisuals();
  onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

unsigned Slider::pointerEvents() const { return Selectable::pointerEvents() | PointerMask::Drag; }

void Slider::setFromPointer(const PointerEvent& e) {
  if (!interactable) return;
  auto* rt = object().getComponent<RectTransform>();
  if (!rt) return;
  // Undoes position, turn and scale. In a 200-wide rectangle with r.x = -100, local.x = 50 gives
  // 0.75.
  Vec2 local = rt->localToCanvas().inverse().apply(e.position);
  Rect r = rt->rect();
  if (r.width <= 0) return;
  setNormalizedValue(clamp01((local.x - r.x) / r.width));
}

void Slider::onPointerPress(const PointerEvent& e) {
  Selectable::onPointerPress(e);
  setFromPointer(e);
}

void Slider::onPointerDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::updateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  // Equal anchors move the handle without stretching it.
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace g51
