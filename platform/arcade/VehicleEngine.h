#pragma once
// The engine of an arcade car: a torque curve between idle and the limiter, an engine speed
// that follows the wheels through the transmission, the pitch the engine sound plays at,
// and the boost tank.
//
// Values the game reads:
//   targetPitch()     engine sound pitch: 0.5 at idle rising to 2.0 at the limiter
//   boostRemaining()  seconds of boost left in the tank
//   maxBoost          seconds the full tank holds; 0 for a car without boost
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class VehicleEngine : public Component {
 public:
  static constexpr const char* kClassName = "VehicleEngine";
  const char* className() const override { return kClassName; }

  struct TorquePoint {
    float rpm;     ///< 1/min
    float torque;  ///< N m at full throttle
  };

  float idleRpm = 900;          ///< 1/min
  float maxRpm = 6800;          ///< 1/min, the limiter
  /// Full-throttle torque against engine speed, rising rpm; linear in between, the end values
  /// beyond the ends. Empty means 200 N m flat.
  std::vector<TorquePoint> torqueCurve = {{900, 140}, {3000, 200}, {4500, 210}, {6800, 160}};
  float revRate = 9000;         ///< 1/min per second the free engine revs up at full throttle
  float maxBoost = 0;           ///< s of boost in a full tank; 0: no boost
  float boostThrust = 0;        ///< N pushing the car forward while boosting
  float boostRefillRate = 0.2f; ///< s of boost regained per second while not boosting
  /// Multiplies the torque (a damaged car loses power).
  float powerScale = 1.0f;

  float rpm() const { return rpm_; }
  float targetPitch() const;
  float boostRemaining() const { return boostRemaining_; }
  bool boosting() const { return boosting_; }
  /// Full-throttle torque at `rpm`, N m (before powerScale).
  float torqueAt(float rpm) const;

  /// One physics step. `coupledRpm` is the speed the wheels turn the engine at through the
  /// transmission (0 when the clutch is open); returns the torque at the crankshaft, N m.
  float step(float coupledRpm, bool clutchClosed, float throttle, bool boostHeld, float dt);
  /// Fills the tank (a new car starts full).
  void refillBoost() { boostRemaining_ = maxBoost; }

  void onCreate() override { refillBoost(); rpm_ = idleRpm; }

 private:
  float rpm_ = 900;
  float boostRemaining_ = 0;
  bool boosting_ = false;
};

}  // namespace g51
