/*
 * Chooses one tint from the state flags: disabled outranks pressed, and pressed outranks hovered.
 */
#include "platform/ui/Selectable.h"

namespace g51 {

Color Selectable::tint() const {
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

unsigned Selectable::pointerEvents() const {
  using namespace PointerMask;
  return Enter | Leave | Press | Release | Click;
}

}  // namespace g51
