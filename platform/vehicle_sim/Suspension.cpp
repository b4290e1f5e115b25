/*
 * Computes one wheel's contact force as preload plus spring, damper, anti-roll and bump stop
 * terms, then limits the sum.
 */
#include "platform/vehicle_sim/Suspension.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace g51 {

void SuspensionSettings::validate() const {
  const auto require = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("SuspensionSettings: ") + what);
  };
  require(springRate > 0 && damping >= 0 && antiRollRate >= 0, "springRate above 0, damping and antiRollRate not negative");
  require(travelUp > 0 && travelDown > 0, "travelUp and travelDown must be above 0 m");
  require(bumpStopRate >= springRate, "bumpStopRate must be at least springRate");
  require(maxLoadFactor > 1, "maxLoadFactor must be above 1");
}

Suspension::Suspension(SuspensionSettings settings) : settings_(settings) { settings_.validate(); }

double Suspension::force(double staticLoad, double compression, double compressionSpeed, double antiRoll) const {
  const auto& s = settings_;
  double f = staticLoad + s.springRate * compression + s.damping * compressionSpeed + antiRoll;
  // The stop adds to the spring and starts from zero at travelUp, so the force does not jump
  // there. By default, 4000 N static at a steady 0.15 m gives 4000 + 5400 + 7500 = 16900 N.
  if (compression > s.travelUp) f += s.bumpStopRate * (compression - s.travelUp);
  // staticLoad must not be negative, because clamp needs its bounds in order.
  return std::clamp(f, 0.0, staticLoad * s.maxLoadFactor);
}

}  // namespace g51
