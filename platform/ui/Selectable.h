#pragma once
// Shared state of interactive widgets: interactable, hovered and pressed, and the colour
// tint it gives its target graphic.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace g51 {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  ///< tinted by state; may be null
  Color normalColor = Color::white();
  Color highlightedColor = Color::hex("#F5F5F5");
  Color pressedColor = Color::hex("#C8C8C8");
  Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  /// The tint for the current state (the renderer multiplies the target graphic by it).
  Color tint() const;

  unsigned pointerEvents() const override;
  void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void onPointerLeave(const PointerEvent&) override { hovered_ = false; }
  void onPointerPress(const PointerEvent&) override { pressed_ = true; }
  void onPointerRelease(const PointerEvent&) override { pressed_ = false; }
  void onDisable() override { hovered_ = pressed_ = false; }

 private:
  bool hovered_ = false, pressed_ = false;
};

}  // namespace g51
