/*
 * Modulates brake pressure by keeping one share per wheel from step to step and moving it down or
 * up at a fixed rate, depending on that step's slip. update() must run before pressureShare() is
 * read for the step.
 */
#include "platform/vehicle_sim/Abs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace g51 {

void AbsSettings::validate() const {
  if (!(slipThreshold > 0 && slipThreshold < 1))
    throw std::invalid_argument("AbsSettings: slipThreshold must lie in (0, 1)");
  if (!(minSpeed >= 0 && releaseRate > 0 && applyRate > 0))
    throw std::invalid_argument("AbsSettings: minSpeed >= 0 and rates above 0");
}

Abs::Abs(AbsSettings settings) : settings_(settings) { settings_.validate(); }

bool Abs::update(double dt, bool active, const std::array<double, 4>& slip,
                 const std::array<bool, 4>& braked, double speed) {
  if (!active || std::abs(speed) < settings_.minSpeed) {
    share_.fill(1.0);
    return false;
  }
  bool acting = false;
  for (size_t i = 0; i < 4; ++i) {
    if (!braked[i]) {
      share_[i] = 1.0;
      continue;
    }
    if (slip[i] < -settings_.slipThreshold) {
      // With the defaults and a 0.01 s step this takes off 0.25, so full pressure is gone after
      // four steps.
      share_[i] = std::max(0.0, share_[i] - settings_.releaseRate * dt);
      acting = true;
    } else if (slip[i] > -0.5 * settings_.slipThreshold) {
      // Slip between the two limits holds the share: at a threshold of 0.15, -0.1 changes nothing
      // while -0.07 builds pressure.
      share_[i] = std::min(1.0, share_[i] + settings_.applyRate * dt);
    }
    if (share_[i] < 1.0) acting = true;
  }
  return acting;
}

}  // namespace g51
