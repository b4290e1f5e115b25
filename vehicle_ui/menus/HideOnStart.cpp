/*
 * Works from the start callback, so creation and enabling come first.
 */
#include "vehicle_ui/menus/HideOnStart.h"

#include "platform/core/SceneObject.h"

namespace g51 {

void HideOnStart::onStart() { object().setActive(false); }

}  // namespace g51
