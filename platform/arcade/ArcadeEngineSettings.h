#pragma once
// What a car's tuning sets on its VehicleEngine: the torque curve, its speed range and the
// boost tank. The one place these values default; the car file (assets/cars.json) gives
// every car its own. (The kit's simulated engine has settings of its own, EngineSettings in
// platform/vehicle_sim.)
#include <vector>

namespace g51 {

struct ArcadeEngineSettings {
  struct TorquePoint {
    float rpm;     ///< 1/min
    float torque;  ///< N m at full throttle
  };

  float idleRpm = 900;          ///< 1/min
  float maxRpm = 6800;          ///< 1/min, the limiter
  /// Full-throttle torque against engine speed, rising rpm; linear in between, the end values
  /// beyond the ends. Empty means 200 N m flat.
  std::vector<TorquePoint> torqueCurve = {{900, 140}, {3000, 200}, {4500, 210}, {6800, 160}};
  float maxBoost = 0;           ///< s of boost in a full tank; 0: no boost
  float boostThrust = 0;        ///< N pushing the car forward while boosting
};

}  // namespace g51
