/*
 * Deactivates the object that carries the component once start is reached.
 */
#include "vehicle_ui/menus/CloseOnStart.h"

#include "platform/core/SceneObject.h"

namespace g51 {

void CloseOnStart::onStart() { object().setActive(false); }

}  // namespace g51
