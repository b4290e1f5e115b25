#pragma once
// The bound calls that the game scene's buttons make, written once so the garage and the
// pause panel give the same buttons the same behaviour.
#include "platform/core/BoundArg.h"

namespace g51 {

class Button;
class SceneObject;

class SceneBindings {
 public:
  /// Adds one bound call to the button's click list.
  static void call(Button& button, SceneObject& target, const char* className, const char* op,
                   BoundArg arg = {});
  /// A music switch: stores the new setting, then lets the garage controller show the
  /// matching buttons and music player again.
  static void musicSwitch(Button& button, SceneObject& manager, bool turnOn);
  /// A steering switch: stores button (false) or tilt (true) steering and re-applies it.
  static void steeringSwitch(Button& button, SceneObject& manager, bool tilt);
  /// A drive-start button: records its index for the restart, shows the driving screen and
  /// creates the car.
  static void driveStart(Button& button, SceneObject& manager, int index);
};

}  // namespace g51
