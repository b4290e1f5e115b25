/*
 * Swaps a hint label's text and an extra object's visibility as the pointer enters and leaves,
 * skipping whichever reference is unset or removed.
 */
#include "vehicle_ui/controls/HoverHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void HoverHandler::onEnable() {
  if (isLive(showOnHover)) showOnHover->setActive(false);
}

void HoverHandler::onPointerEnter(const PointerEvent&) {
  if (isLive(hintText) && !hint.empty()) hintText->text = hint;
  if (isLive(showOnHover)) showOnHover->setActive(true);
}

void HoverHandler::onPointerLeave(const PointerEvent&) {
  // Same test as on entering, so a handler without a hint never wipes a label it shares.
  if (isLive(hintText) && !hint.empty()) hintText->text.clear();
  if (isLive(showOnHover)) showOnHover->setActive(false);
}

}  // namespace g51
