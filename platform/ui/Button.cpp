/*
 * Raises the click list; a pointer click must come from button 0 while interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Runtime.h"

namespace g51 {

void Button::click() {
  if (!attached()) return;
  onClick.raise(runtime());
}

void Button::onPointerClick(const PointerEvent& e) {
  if (e.button != 0 || !interactable) return;
  click();
}

}  // namespace g51
