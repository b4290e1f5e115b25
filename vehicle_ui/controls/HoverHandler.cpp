#include "vehicle_ui/controls/HoverHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "vehicle_ui/instruments/KitRef.h"

namespace g51 {

void HoverHandler::onEnable() {
  if (present(showOnHover)) showOnHover->setActive(false);
}

void HoverHandler::onPointerEnter(const PointerEvent&) {
  if (present(hintText) && !hint.empty()) hintText->text = hint;
  if (present(showOnHover)) showOnHover->setActive(true);
}

void HoverHandler::onPointerLeave(const PointerEvent&) {
  if (present(hintText) && !hint.empty()) hintText->text.clear();
  if (present(showOnHover)) showOnHover->setActive(false);
}

}  // namespace g51
