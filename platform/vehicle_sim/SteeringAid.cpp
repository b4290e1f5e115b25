/*
 * Turns the driver's steering input into the steering applied: passed through when the aid is off
 * or the car is slow, otherwise scaled by lockShare() and corrected against excess yaw. Nothing is
 * remembered between calls.
 */
#include "platform/vehicle_sim/SteeringAid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace g51 {

void SteeringAidSettings::validate() const {
  if (!(maxLateralAccel > 0 && understeerGradient >= 0 && minSpeed >= 0))
    throw std::invalid_argument(
        "SteeringAidSettings: maxLateralAccel above 0, understeerGradient and minSpeed not negative");
  if (!(counterSteerGain >= 0 && maxCounterSteer >= 0))
    throw std::invalid_argument("SteeringAidSettings: counter-steer values must not be negative");
}

SteeringAid::SteeringAid(SteeringAidSettings settings) : settings_(settings) {
  settings_.validate();
}

double SteeringAid::lockShare(double speed, double maxSteerAngle, double wheelbase) const {
  const double v = std::max(std::abs(speed), settings_.minSpeed);
  // Steady-state cornering: angle = wheelbase * a / v^2 * (1 + K v^2).
  const double angle = std::atan(wheelbase * settings_.maxLateralAccel *
                                 (1.0 + settings_.understeerGradient * v * v) / (v * v));
  // With the default settings, a 2.7 m wheelbase and 0.6 rad of full lock, 20 m/s gives
  // atan(0.1215), about 0.121 rad, so a share of 0.20. At 5 m/s the angle exceeds full lock and
  // the share is 1.
  return std::clamp(angle / maxSteerAngle, 0.0, 1.0);
}

double SteeringAid::apply(bool active, double input, double speed, double yawRate,
                          double referenceYawRate, double maxSteerAngle, double wheelbase) const {
  input = std::clamp(input, -1.0, 1.0);
  if (!active || std::abs(speed) <= settings_.minSpeed) return input;
  // Positive steering is to the right, so the minus sign steers against the excess: 0.4 rad/s too
  // much yaw gives -0.06 by default.
  const double counter = std::clamp(-(yawRate - referenceYawRate) * settings_.counterSteerGain,
                                    -settings_.maxCounterSteer, settings_.maxCounterSteer);
  return std::clamp(input * lockShare(speed, maxSteerAngle, wheelbase) + counter, -1.0, 1.0);
}

}  // namespace g51
