/*
 * Scales the configured full torques by pedal or lever position, with no state beyond the settings
 * checked at construction.
 */
#include "platform/vehicle_sim/Brakes.h"

#include <algorithm>
#include <stdexcept>

namespace g51 {

void BrakeSettings::validate() const {
  // Written as a negated condition so that a NaN torque is rejected too.
  if (!(frontWheelTorque >= 0 && rearWheelTorque >= 0 && handbrakeWheelTorque >= 0))
    throw std::invalid_argument("BrakeSettings: brake torques must not be negative");
}

Brakes::Brakes(BrakeSettings settings) : settings_(settings) { settings_.validate(); }

double Brakes::pedalTorque(int wheel, double pedal) const {
  const double full = wheel < 2 ? settings_.frontWheelTorque : settings_.rearWheelTorque;
  // Out-of-range input is clamped: a pedal of 1.3 on a front wheel still gives 1900 Nm by default.
  return full * std::clamp(pedal, 0.0, 1.0);
}

double Brakes::handbrakeTorque(int wheel, double lever) const {
  return wheel < 2 ? 0.0 : settings_.handbrakeWheelTorque * std::clamp(lever, 0.0, 1.0);
}

}  // namespace g51
