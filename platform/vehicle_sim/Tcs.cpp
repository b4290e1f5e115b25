/*
 * Keeps a throttle multiplier that ramps down while a driven wheel slips under throttle and ramps
 * back toward 1 otherwise.
 */
#include "platform/vehicle_sim/Tcs.h"

#include <algorithm>
#include <stdexcept>

namespace g51 {

void TcsSettings::validate() const {
  if (!(slipThreshold > 0 && cutRate > 0 && recoverRate > 0))
    throw std::invalid_argument("TcsSettings: slipThreshold and rates must be above 0");
  if (!(minThrottleShare >= 0 && minThrottleShare < 1))
    throw std::invalid_argument("TcsSettings: minThrottleShare must lie in [0, 1)");
}

Tcs::Tcs(TcsSettings settings) : settings_(settings) { settings_.validate(); }

bool Tcs::update(double dt, bool active, double maxDrivenSlip, double throttle) {
  if (!active) {
    limit_ = 1.0;
    return false;
  }
  const bool driving = throttle > 0.05;
  if (driving && maxDrivenSlip > settings_.slipThreshold) {
    // By default the cut from 1 to 0.05 takes about 0.12 s of steps, and the way back about 0.32
    // s.
    limit_ = std::max(settings_.minThrottleShare, limit_ - settings_.cutRate * dt);
    return true;
  }
  limit_ = std::min(1.0, limit_ + settings_.recoverRate * dt);
  // Recovery still counts as holding back while the pedal is pressed.
  return driving && limit_ < 1.0;
}

}  // namespace g51
