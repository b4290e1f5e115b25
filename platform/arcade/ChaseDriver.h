#pragma once
// An AI driver for a chase car, on the car's root next to its VehicleController: steers and
// throttles toward its target, brakes and uses the handbrake for tight turns, backs out
// when it is stuck against something, and keeps chasing when it has caught up.
//
// Value the game writes:
//   target   the object to chase (the player's car); null: the car stops
#include "platform/core/Component.h"

namespace g51 {

class SceneObject;
class VehicleController;

class ChaseDriver : public Component {
 public:
  static constexpr const char* kClassName = "ChaseDriver";
  const char* className() const override { return kClassName; }

  Ref<SceneObject> target;
  float fullLockAngle = 35;     ///< deg off the target's bearing that give full steering
  float stuckSpeed = 1.0f;      ///< m/s below which, while trying to drive, the car is stuck
  float stuckTime = 1.5f;       ///< s of being stuck before it backs out
  float backOutTime = 1.3f;     ///< s it backs out for
  float detourTime = 1.5f;      ///< s it then drives off to the side before chasing again
  float boostDistance = 50;     ///< m beyond which it boosts, if the car can

  bool backingOut() const { return backOut_ > 0; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  Ref<VehicleController> vehicle_;
  float stuck_ = 0;
  float backOut_ = 0;
  float backOutSteer_ = 0;
  float detour_ = 0;
};

}  // namespace g51
