/*
 * Computes slip, available grip and linear-range damping for one tyre from speeds, load and
 * ground. The constructor validates the settings once, and the divisions below rely on the ranges
 * it enforces. The methods are const and keep nothing between calls, so their order does not
 * matter.
 */
#include "platform/vehicle_sim/Tyre.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace g51 {

namespace {
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("TyreSettings: ") + what);
}
}  // namespace

// Stops at the first broken rule. Each test is written as what must hold, so a NaN setting fails
// it and throws too.
void TyreSettings::validate() const {
  require(radius > 0 && inertia > 0, "radius and inertia must be above 0");
  require(peakFriction > 0 && slidingFriction > 0 && slidingFriction <= peakFriction,
          "friction: 0 < sliding <= peak");
  require(peakSlip > 0 && peakSlip < 1, "peakSlip must lie in (0, 1)");
  require(longitudinalStiffness > 0 && corneringStiffness > 0, "stiffnesses must be above 0");
  require(lowSpeed > 0, "lowSpeed must be above 0 m/s");
  require(standstillSpeed > 0 && standstillSpeed <= lowSpeed, "standstillSpeed must lie in (0, lowSpeed] m/s");
  require(rollingResistance >= 0, "rollingResistance must not be negative");
  require(nominalLoad > 0, "nominalLoad must be above 0 N");
  require(loadSensitivity >= 0 && loadSensitivity < 1, "loadSensitivity must lie in [0, 1)");
}

Tyre::Tyre(TyreSettings settings) : settings_(settings) { settings_.validate(); }

// The floor keeps the ratio finite at rest. With lowSpeed 1, a surface speed of 0.5 over still
// ground gives 0.5, and 11 over 10 gives 0.1.
double Tyre::slipRatio(double surfaceSpeed, double groundSpeed) const {
  return (surfaceSpeed - groundSpeed) / std::max(std::abs(groundSpeed), settings_.lowSpeed);
}

double Tyre::slipAngle(double forwardSpeed, double sidewaysSpeed) const {
  return std::atan2(sidewaysSpeed, std::max(std::abs(forwardSpeed), settings_.lowSpeed));
}

double Tyre::gripLimit(double combinedSlip, double load, double grip) const {
  const double s = std::abs(combinedSlip);
  double mu = settings_.peakFriction;
  if (s > settings_.peakSlip) {
    // With the default settings a slip of 0.56 gives t = 0.44 / 0.88 = 0.5, so mu = 1.1 - 0.3 *
    // 0.5 = 0.95.
    const double t = std::min(1.0, (s - settings_.peakSlip) / (1.0 - settings_.peakSlip));
    mu += (settings_.slidingFriction - settings_.peakFriction) * t;
  }
  load = std::max(0.0, load);
  // By default 6000 N gives 1 - 0.15 * 3000 / 3000 = 0.85. The clamp keeps extreme loads from
  // driving the factor to zero or below.
  const double sensitivity = std::clamp(
      1.0 - settings_.loadSensitivity * (load - settings_.nominalLoad) / settings_.nominalLoad,
      0.5, 1.5);
  return std::max(0.0, mu * sensitivity * std::max(0.0, grip) * load);
}

// Slip is slip velocity over speed, so force per slip velocity is stiffness * load / speed: 12 *
// 3000 / 10 = 3600 N per m/s.
double Tyre::longitudinalDamping(double load, double forwardSpeed) const {
  return settings_.longitudinalStiffness * std::max(0.0, load) /
         std::max(std::abs(forwardSpeed), settings_.standstillSpeed);
}

double Tyre::lateralDamping(double load, double forwardSpeed) const {
  return settings_.corneringStiffness * std::max(0.0, load) /
         std::max(std::abs(forwardSpeed), settings_.standstillSpeed);
}

}  // namespace g51
