/*
 * Fills buttons' click lists with calls that name their class and operation as strings; nothing is
 * invoked here. The three button recipes all append through call.
 */
#include "app/scenes/SceneBindings.h"

#include "platform/ui/Button.h"

namespace g51 {

void SceneBindings::call(Button& button, SceneObject& target, const char* className, const char* op,
                         BoundArg arg) {
  button.onClick.addCall(target, className, op, std::move(arg));
}

void SceneBindings::musicSwitch(Button& button, SceneObject& manager, bool turnOn) {
  // The flag is inverted: on stores 0, off stores 1, whereas savecntrl below stores 1 for tilt.
  call(button, manager, "ChoseCar", "savesound", turnOn ? 0 : 1);
  call(button, manager, "ChoseCar", "Loadsave");
  if (turnOn) call(button, manager, "ChoseCar", "musicinplay");
}

void SceneBindings::steeringSwitch(Button& button, SceneObject& manager, bool tilt) {
  call(button, manager, "ChoseCar", "savecntrl", tilt ? 1 : 0);
  call(button, manager, "ChoseCar", "Loadsave");
}

void SceneBindings::driveStart(Button& button, SceneObject& manager, int index) {
  // Added first, so the index is recorded ahead of StartDrive and SpawnVehicle.
  call(button, manager, "ChoseCar", "saveControle", index);
  call(button, manager, "DriveScreens", "StartDrive", index);
  call(button, manager, "VehicleMenu", "SpawnVehicle");
}

}  // namespace g51
