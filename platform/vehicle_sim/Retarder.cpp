/*
 * Scales the maximum torque by the chosen share of the levels and by a linear fade below
 * full-effect speed, using settings checked once at construction.
 */
#include "platform/vehicle_sim/Retarder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace g51 {

void RetarderSettings::validate() const {
  if (levels < 1) throw std::invalid_argument("RetarderSettings: levels must be at least 1");
  // Written as a negated comparison so that NaN is rejected too.
  if (!(maxTorque >= 0)) throw std::invalid_argument("RetarderSettings: maxTorque must not be negative");
  if (!(fullEffectRadS > 0))
    throw std::invalid_argument("RetarderSettings: fullEffectRadS must be above 0");
}

Retarder::Retarder(RetarderSettings settings) : settings_(settings) { settings_.validate(); }

double Retarder::torque(int level, double outputRadS) const {
  if (level <= 0) return 0.0;
  const double share = static_cast<double>(std::min(level, settings_.levels)) / settings_.levels;
  // With the default settings, level 2 at 20 rad/s gives 260 * 0.4 * 0.5 = 52 Nm, in either
  // turning direction.
  const double fade = std::min(1.0, std::abs(outputRadS) / settings_.fullEffectRadS);
  return settings_.maxTorque * share * fade;
}

}  // namespace g51
