#pragma once
// Shows the simulated car's wheels where its simulation has them. Each wheel object (a child
// of the car's object, its mesh centred on the wheel with the axle along x) is put at its
// wheel's place on the suspension: pushed up over a bump, hanging when the ground falls
// away, level with the ground whatever the body's lean. The front wheels turn with the road
// wheel angle and every wheel spins with its own speed. Without the physics world carrying
// the car (the model alone on flat ground) the wheels stay at their resting places.
//
// Runs in late update, after the frame's physics steps, so the wheels show the contacts the
// simulation last found; spin advances with simulated time, so a paused car's wheels stop.
#include <array>

#include "platform/core/Component.h"

namespace g51 {

class SceneObject;
class SimVehicle;

class SimWheelVisuals : public Component {
 public:
  static constexpr const char* kClassName = "SimWheelVisuals";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;                  ///< set in the scene, or found on this object or a parent
  std::array<Ref<SceneObject>, 4> wheels;   ///< FL, FR, RL, RR; children of the car's object

  void onEnable() override;
  void onLateUpdate() override;

  /// deg about the axle, 0..360, of wheel 0..3 (0 for another index).
  float spinAngle(int wheel) const;

 private:
  std::array<float, 4> spinDeg_{};
  double lastTime_ = -1;  ///< s of simulated time at the last update
};

}  // namespace g51
