/*
 * Tracks the ids of the pointers that pressed the button and checks them against live input, so
 * one finger can lift while another still holds.
 */
#include "platform/arcade/HoldButton.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace g51 {

unsigned HoldButton::pointerEvents() const { return PointerMask::Press | PointerMask::Release | PointerMask::Enter | PointerMask::Leave; }

bool HoldButton::held() const {
  if (pointers_.empty() || !interactable || !isActiveAndEnabled()) return false;
  const Input& in = runtime().input();
  return std::any_of(pointers_.begin(), pointers_.end(), [&](int id) {
    const Pointer* p = in.pointer(id);
    return p && p->held;
  });
}

void HoldButton::onPointerPress(const PointerEvent& e) {
  Selectable::onPointerPress(e);
  if (!interactable) return;
  // A repeated press by the same id is stored once, yet still raises presses_.
  if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) pointers_.push_back(e.pointerId);
  ++presses_;
}

void HoldButton::onPointerRelease(const PointerEvent& e) {
  pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), e.pointerId), pointers_.end());
  // The base class gets the release only once no pointer is left in the list.
  if (pointers_.empty()) Selectable::onPointerRelease(e);
}

void HoldButton::onDisable() {
  pointers_.clear();
  Selectable::onDisable();
}

}  // namespace g51
