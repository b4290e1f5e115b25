/*
 * Turns the excess slip of driven wheels into a brake torque, recomputed from scratch on every
 * update(), so nothing carries over once slip or throttle falls.
 */
#include "platform/vehicle_sim/Asr.h"

#include <algorithm>
#include <stdexcept>

namespace g51 {

void AsrSettings::validate() const {
  if (!(slipThreshold > 0 && torquePerSlip > 0 && maxTorque >= 0))
    throw std::invalid_argument("AsrSettings: threshold and gain above 0, maxTorque not negative");
}

Asr::Asr(AsrSettings settings) : settings_(settings) { settings_.validate(); }

bool Asr::update(bool active, const std::array<double, 4>& slip,
                 const std::array<bool, 4>& driven, double throttle) {
  bool acting = false;
  for (size_t i = 0; i < 4; ++i) {
    double t = 0;
    // With the defaults a slip of 0.28 gives (0.28 - 0.18) * 5000 = 500 Nm; the 1200 Nm cap is met
    // at 0.42.
    if (active && driven[i] && throttle > 0.05 && slip[i] > settings_.slipThreshold)
      t = std::min(settings_.maxTorque, (slip[i] - settings_.slipThreshold) * settings_.torquePerSlip);
    torque_[i] = t;
    acting = acting || t > 0;
  }
  return acting;
}

}  // namespace g51
