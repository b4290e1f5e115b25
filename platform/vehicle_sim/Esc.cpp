#include "platform/vehicle_sim/Esc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace g51 {

void EscSettings::validate() const {
  if (!(minSpeed >= 0 && yawErrorThreshold > 0 && torquePerYawError > 0 && maxTorque >= 0 &&
        understeerGradient >= 0 && maxLateralAccel > 0 && lateralAccelMargin >= 0 &&
        understeerShare >= 0 && understeerShare <= 1))
    throw std::invalid_argument("EscSettings: thresholds and gains must be positive");
}

Esc::Esc(EscSettings settings) : settings_(settings) { settings_.validate(); }

double Esc::referenceYawRate(double speed, double steerAngle, double wheelbase,
                             double lateralAccel) const {
  const double v = speed;
  double r = v * std::tan(steerAngle) / (wheelbase * (1.0 + settings_.understeerGradient * v * v));
  const double reachable =
      std::min(settings_.maxLateralAccel, std::abs(lateralAccel) + settings_.lateralAccelMargin);
  const double limit = reachable / std::max(std::abs(v), 1.0);
  return std::clamp(r, -limit, limit);
}

bool Esc::update(bool active, double speed, double yawRate, double referenceYawRate) {
  torque_.fill(0.0);
  if (!active || speed < settings_.minSpeed) return false;
  const double error = yawRate - referenceYawRate;  // > 0: more right turn than asked for
  const double excess = std::abs(error) - settings_.yawErrorThreshold;
  if (excess <= 0) return false;
  const double torque = std::min(settings_.maxTorque, excess * settings_.torquePerYawError);
  // Braking a left wheel turns the car left. Against oversteer (yawing too much the way it
  // already turns) brake the outer front; against understeer the inner rear.
  const double understeer = torque * settings_.understeerShare;
  if (error > 0) {
    if (yawRate > 0) torque_[0] = torque; else torque_[2] = understeer;
  } else {
    if (yawRate < 0) torque_[1] = torque; else torque_[3] = understeer;
  }
  return torque > 0;
}

}  // namespace g51
