#pragma once
// Driving aids of an arcade car, on the car's root. The component's enabled flag is the
// game's "assist" switch: while enabled it
//   - stiffens the car against body roll (an anti-roll bar per axle),
//   - damps spins the steering did not ask for (stability control), unless the handbrake is
//     held, so a deliberate drift still works, and catches a drift before it becomes a spin,
//   - damps roll and pitch rates on the ground so a kerb strike does not tip the car,
//   - switches on the controller's traction control.
#include <cmath>

#include "platform/core/Component.h"

namespace g51 {

class VehicleController;

class DrivingAssist : public Component {
 public:
  static constexpr const char* kClassName = "DrivingAssist";
  const char* className() const override { return kClassName; }

  float antiRollStiffness = 18000;  ///< N per m of compression difference across an axle
  float yawDamping = 6.0f;          ///< 1/s, how fast an unasked-for spin is taken out
  float yawAllowance = 0.25f;       ///< rad/s of spin beyond what the steering asks, let through
  float tiltDamping = 1.5f;         ///< 1/s on roll and pitch rates while on the ground
  float maxSlipAngle = 40;          ///< deg of drift it lets the car reach
  float slipCorrection = 12;        ///< rad/s^2 per rad beyond it

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// True when a car moving `side` m/s across its nose at `ahead` m/s (ahead > 0) is surely
  /// within maxSlipAngle, so the drift catch need not compute the slip angle's arctangent.
  bool surelyWithinSlipLimit(float side, float ahead);

  Ref<VehicleController> vehicle_;
  float slipTangentOf_ = NAN;  ///< the maxSlipAngle slipTangent_ was computed for
  float slipTangent_ = 0;      ///< tan(maxSlipAngle), with a safety margin below it
};

}  // namespace g51
