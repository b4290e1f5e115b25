#pragma once
// What a car's tuning sets on its VehicleController: how far and how fast it steers, how hard
// it brakes, how the air holds it. The one place these values default; the car file
// (assets/cars.json) gives every car its own, and the controller's other settings are the
// model's, the same for every car.

namespace g51 {

struct HandlingSettings {
  float maxSteerAngle = 32;       ///< deg at walking pace
  float highSpeedSteerAngle = 8;  ///< deg at the controller's steerFadeSpeed and faster
  float steerRate = 160;          ///< deg/s the wheels turn toward the input
  float brakeForce = 12000;       ///< N, all wheels together at full brake
  float handbrakeGrip = 0.35f;    ///< share of rear sideways grip left on full handbrake
  float downforce = 1.5f;         ///< N per (m/s)^2, while on the ground
  float airDrag = 0.42f;          ///< N per (m/s)^2
};

}  // namespace g51
