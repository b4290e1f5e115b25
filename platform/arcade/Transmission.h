#pragma once
// What sits between the engine and the driven wheels. Two kinds: SteppedGearbox and
// ContinuousTransmission. The vehicle controller asks it every physics step for the overall
// ratio and tells it how the car is moving.
//
// Value the game writes:
//   automaticShifting   true: the transmission picks its ratio itself; false: the driver
//                       shifts (shiftUp / shiftDown)
#include "platform/core/Component.h"

namespace g51 {

/// What the transmission is told each physics step.
struct DrivetrainInput {
  float wheelRpm = 0;        ///< 1/min of the driven wheels, forward positive
  float engineRpm = 0;       ///< 1/min
  float idleRpm = 900, maxRpm = 6800;
  float throttle = 0;        ///< 0..1, what drives the engine (the brake while reversing)
  bool wantReverse = false;  ///< the driver wants to drive backwards (brake-reverses)
  bool grounded = true;      ///< driven wheels on the ground
  float dt = 0.02f;          ///< s
};

class Transmission : public Component {
 public:
  bool automaticShifting = true;
  static constexpr float kDefaultFinalDrive = 3.6f;
  float finalDrive = kDefaultFinalDrive;  ///< axle ratio, multiplies every gear
  float efficiency = 0.85f;  ///< share of the engine torque reaching the wheels

  /// Engine turns per wheel turn, final drive included: negative in reverse, 0 in neutral
  /// and while a shift has the clutch open.
  virtual float overallRatio() const = 0;
  /// True while the engine is coupled to the wheels.
  virtual bool clutchClosed() const { return overallRatio() != 0; }
  virtual bool reversing() const = 0;
  virtual void step(const DrivetrainInput& in) = 0;
  /// The overall forward ratio it settles on, shifting by itself, at full throttle with the
  /// wheels turning at `wheelRpm`; for working out what the car can do (its top speed).
  virtual float fullThrottleRatio(float wheelRpm, float idleRpm, float maxRpm) const = 0;
  /// The driver's shift requests; ignored while shifting is automatic.
  virtual void shiftUp() {}
  virtual void shiftDown() {}
};

}  // namespace g51
