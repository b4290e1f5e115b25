/*
 * Gathers the package's bound operations behind one call; a component with new bindings must be
 * added to this list.
 */
#include "platform/arcade/ArcadeBindings.h"

#include "platform/arcade/FollowCamera.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/arcade/VehicleController.h"

namespace g51 {

void registerArcadeBindings(Bindings& b) {
  VehicleController::registerBindings(b);
  SteeringPresetSwitcher::registerBindings(b);
  FollowCamera::registerBindings(b);
}

}  // namespace g51
