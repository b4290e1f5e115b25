#pragma once
// Drives the simulated vehicle from the keyboard (and a game controller, when one is
// connected) while enabled: writes the driver-input items of its vehicle's bus every frame
// (InputChannel 0 steering, 1 throttle, 2 brake, 3 handbrake, 4 clutch, 8 retarder, and 5,
// the simulation's gear-step request).
//
// Keys (controller):
//   Left / A, Right / D   steer (ramps toward full lock, and back to centre when released)
//                         (left stick, past its dead zone, as far as it is pushed; D-pad)
//   Up / W                throttle (ramps in) (right trigger, as far as it is pulled)
//   Down / S              brake (ramps in) (left trigger)
//   Space                 handbrake (A)
//   C                     clutch pedal (held down while the key is)
//   R                     retarder one level up; past the top level it goes back to off
//   E / Q                 gear up / down (manual gearbox, or M mode of an automatic)
//                         (right / left shoulder)
// When disabled it releases every pedal and centres the steering once, so the car is not
// left on full throttle.
#include "platform/core/Component.h"

namespace g51 {

class SimVehicle;

class SimKeyboardInput : public Component {
 public:
  static constexpr const char* kClassName = "SimKeyboardInput";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;  ///< set in the scene, or found on this object or a parent
  float steerRate = 4.0f;         ///< full steering travels per second while a key is held
  float steerReturnRate = 6.0f;   ///< full steering travels per second back to centre
  float pedalRate = 5.0f;         ///< full pedal travels per second, in and out
  int retarderLevels = 5;         ///< R cycles 0, 1 .. retarderLevels, 0
  bool useGamepad = true;
  float gamepadDeadZone = 0.15f;  ///< stick travel ignored around the centre

  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

  // The current positions, -1..1 and 0..1, as last written.
  float steering() const { return steering_; }
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }
  int retarder() const { return retarder_; }

 private:
  SimVehicle* liveVehicle() const;
  void write(SimVehicle& v, int gearSteps);

  float steering_ = 0, throttle_ = 0, brake_ = 0;
  int retarder_ = 0;
  bool padUpWas_ = false, padDownWas_ = false;
};

}  // namespace g51
