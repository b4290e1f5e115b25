#pragma once
// An AI driver for a chase car, on the car's root next to its VehicleController: plays the
// decisions of its ChaseLogic (see there: road while far, straight at the target when close,
// backing out when stuck, catch-up growing with the distance) through the car's controls,
// and keeps chasing when it has caught up. The catch-up reads the chased car's top speed from
// that car's own parts (TopSpeed), so it follows the cars' tuning.
//
// Values the game writes:
//   target   the object to chase (the player's car); null: the car stops
//   route    the road to keep to while the target is far; null: always straight at it
#include <memory>

#include "platform/arcade/ChaseLogic.h"
#include "platform/core/Component.h"

namespace g51 {

class ChaseRoute;
class SceneObject;
class VehicleController;

class ChaseDriver : public Component {
 public:
  static constexpr const char* kClassName = "ChaseDriver";
  const char* className() const override { return kClassName; }

  Ref<SceneObject> target;
  std::shared_ptr<const ChaseRoute> route;
  ChaseLogic logic;  ///< the decisions and their settings

  bool backingOut() const { return logic.backingOut(); }
  /// m/s, the chased car's top speed as last read (0: unknown, e.g. not a car).
  float targetTopSpeed() const { return targetTop_; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  void readTarget();

  Ref<VehicleController> vehicle_;
  Ref<SceneObject> readFrom_;  ///< the target whose top speed targetTop_ is
  float targetTop_ = 0;
};

}  // namespace g51
