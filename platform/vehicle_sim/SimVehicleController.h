#pragma once
// The simulated vehicle's drivetrain settings and its gear-shift advice, as the setup
// dialog and the shift indicator use them. The SimVehicle on the same object hands the
// settings to its model before every physics step (codes it does not know are ignored) and
// writes the advice back after it.
#include "platform/core/Component.h"

namespace g51 {

class SimVehicleController : public Component {
 public:
  static constexpr const char* kClassName = "SimVehicleController";
  const char* className() const override { return kClassName; }

  static constexpr int kGearboxManual = 0;
  static constexpr int kGearboxAutomatic = 1;
  static constexpr int kClutchFrictionDisc = 1;
  static constexpr int kClutchTorqueConverter = 3;

  int gearboxType = kGearboxManual;     ///< 0 manual, 1 automatic
  int clutchType = kClutchFrictionDisc; ///< 1 friction disc, 3 torque converter
  bool engineCanStall = true;

  /// Signed shift advice: 1 when an upshift is due, -1 when a downshift is due, 0 none;
  /// values between are how close the advice is. Written by the simulation each step.
  float optimalGearShiftRatio() const { return optimalGearShiftRatio_; }
  void setOptimalGearShiftRatio(float r) { optimalGearShiftRatio_ = r; }

 private:
  float optimalGearShiftRatio_ = 0;
};

}  // namespace g51
