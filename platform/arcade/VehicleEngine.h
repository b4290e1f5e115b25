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

#include "platform/arcade/ArcadeEngineSettings.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

/// The car's own engine values (ArcadeEngineSettings: torque curve, idle and limiter, boost)
/// are members through its base; the ones below are the model's.
class VehicleEngine : public Component, public ArcadeEngineSettings {
 public:
  static constexpr const char* kClassName = "VehicleEngine";
  const char* className() const override { return kClassName; }

  float revRate = 9000;         ///< 1/min per second the free engine revs up at full throttle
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
