#include "platform/vehicle_sim/SimVehicleSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/vehicle_sim/FixedPoint.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {

void SimVehicleSettings::validate() const {
  chassis.validate();
  engine.validate();
  clutch.validate();
  gearbox.validate();
  driveline.validate();
  tyre.validate();
  brakes.validate();
  retarder.validate();
  abs.validate();
  tcs.validate();
  esc.validate();
  asr.validate();
  steeringAid.validate();
  suspension.validate();

  const auto require = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("SimVehicleSettings: ") + what);
  };
  require(gearboxType == GearboxType::Manual || gearboxType == GearboxType::Automatic,
          "gearboxType must be Manual (0) or Automatic (1)");
  require(clutchType == ClutchType::FrictionDisc || clutchType == ClutchType::TorqueConverter,
          "clutchType must be FrictionDisc (1) or TorqueConverter (3)");
  require(std::isfinite(integrationStep) && integrationStep > 0 && integrationStep <= 0.05,
          "integrationStep must lie in (0, 0.05] s");
  require(maxSubsteps >= 1 && maxSubsteps <= 10000, "maxSubsteps must lie in 1..10000");
  require(solverIterations >= 1 && solverIterations <= 200,
          "solverIterations must lie in 1..200");
  require(parkLockTorque > 0, "parkLockTorque must be above 0 Nm");
  require(grip >= 0 && std::isfinite(grip), "grip must not be negative");
  require(inputItems >= VehicleStateBus::kMinInputItems &&
              vehicleItems >= VehicleStateBus::kMinVehicleItems &&
              settingsItems >= VehicleStateBus::kMinSettingsItems,
          "bus channels must be at least the kit's minimum sizes (10, 22, 8)");
}

double SimVehicleSettings::estimatedTopSpeed() const {
  // The fastest speed at which some gear's full-throttle wheel force, after the engine's own
  // friction, still meets rolling resistance and air drag on level dry ground. The real
  // drivetrain loses a little more (converter slip, shaft friction), so the car itself stays
  // just below this: a dial scaled to it always holds the needle.
  const double weight = chassis.mass * chassis.gravity;
  const double rolling = tyre.rollingResistance * weight;
  const double dragPerV2 = 0.5 * chassis.airDensity * chassis.dragArea;
  constexpr double kStep = 0.05;  // m/s
  double top = 0;
  for (double v = kStep; v < 200; v += kStep) {
    const double wheelRadS = v / tyre.radius;
    double best = 0;
    for (double ratio : gearbox.forwardRatios) {
      const double overall = ratio * driveline.finalDriveRatio;
      const double engineRadS = wheelRadS * overall;
      if (engineRadS * kRadSToRpm > engine.revLimiterRpm) continue;
      const double torque = engine.maxTorqueAt(engineRadS * kRadSToRpm) - engine.frictionTorque -
                            engine.viscousFriction * engineRadS;
      best = std::max(best, torque * overall / tyre.radius);
    }
    if (best < rolling + dragPerV2 * v * v) break;
    top = v;
  }
  return top;
}

}  // namespace g51
