#pragma once
// A scrolled view: the content moves under a viewport; 1 shows the top, 0 the bottom.
#include "platform/core/Event.h"
#include "platform/core/Component.h"

namespace g51 {

class RectTransform;

class ScrollRect : public Component {
 public:
  static constexpr const char* kClassName = "ScrollRect";
  const char* className() const override { return kClassName; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  Event<float> onValueChanged;

  float verticalNormalizedPosition() const { return position_; }
  /// Kept within 0..1; moves the content.
  void setVerticalNormalizedPosition(float p);

  unsigned pointerEvents() const override { return PointerMask::Press | PointerMask::Drag; }
  void onPointerPress(const PointerEvent& e) override { lastY_ = e.position.y; }
  void onPointerDrag(const PointerEvent& e) override;

 private:
  float position_ = 1.0f;
  float lastY_ = 0;
};

}  // namespace g51
