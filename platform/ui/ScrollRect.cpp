/*
 * Links a scroll fraction to the content's vertical offset; drags and direct calls share one
 * setter.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace g51 {

void ScrollRect::setVerticalNormalizedPosition(float p) {
  if (std::isnan(p)) return;
  p = clamp01(p);
  if (content && viewport) {
    float overflow = content->size().y - viewport->size().y;
    if (overflow > 0) content->anchoredPosition.y = (1.0f - p) * overflow;
  }
  // The content has already been placed, so an unchanged fraction still follows a new overflow.
  if (p == position_) return;
  position_ = p;
  onValueChanged.raise(p);
}

void ScrollRect::onPointerDrag(const PointerEvent& e) {
  if (!content || !viewport) return;
  float overflow = content->size().y - viewport->size().y;
  if (overflow <= 0) return;
  float dy = e.position.y - lastY_;
  lastY_ = e.position.y;
  // Dragging up 50 with an overflow of 200 lowers the fraction by 0.25.
  setVerticalNormalizedPosition(position_ - dy / overflow);
}

}  // namespace g51
