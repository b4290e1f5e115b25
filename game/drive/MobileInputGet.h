#pragma once
// The input bridge on every drivable car's root: feeds the car's vehicle controller from the
// phone every physics step. Throttle, brake, handbrake and boost always come from the
// on-screen control panel; steering comes from the panel's arrows or, in tilt mode, from the
// device's sideways tilt, which then also turns the car in the air (yaw from the sideways
// tilt, pitch from the forward tilt). It also collects the stars the car drives through.
//
// Tilt steering is the sideways tilt plus deltaFactor times its change since the last
// physics step, so a quick jerk steers much harder than a slow lean to the same angle; the
// controller clips the sum to -1..1. The change is per step, not per second.
#include "game/garage/SteeringInput.h"
#include "platform/math/Vec.h"

namespace g51 {

class AudioSource;
class ChoseCar;
class ControlPanel;
class VehicleController;

/// Its tilt flag, useAccelerometer, is SteeringInput's: the garage's setting writes it.
class MobileInputGet : public SteeringInput {
 public:
  static constexpr const char* kClassName = "MobileInputGet";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<MobileInputGet>(*this); }

 private:
  ChoseCar* scriptchk = nullptr;        ///< the garage controller, for the wallet label
  VehicleController* vp = nullptr;      ///< the car's controller, on this object
  ControlPanel* setter = nullptr;       ///< the scene's on-screen control panel
 public:
  float steerFactor = 1;                ///< gain of tilt steering
  float flipFactor = 1;                 ///< gain of tilt yaw and pitch
  AudioSource* audios = nullptr;        ///< the star pickup sound
  float deltaFactor = 10;               ///< weight of the change in sideways tilt since the last step
 private:
  Vec3 accelerationPrev;                ///< g, device axes, at the previous physics step
  Vec3 accelerationDelta;               ///< g, now minus the previous step

 public:
  static constexpr const char* kStarTag = "Stars";

  VehicleController* vehicle() const { return vp; }
  ControlPanel* panel() const { return setter; }

  void onStart() override;
  void onPhysicsStep() override;
  /// A star pickup when the volume entered is tagged "Stars"; anything else is ignored.
  void onTriggerEnter(Collider& other) override;
};

}  // namespace g51
