/*
 * Computes what the engine-to-gearbox coupling can pass: a torque limit for the friction disc, and
 * a pair of torques for the converter. For an automated disc, automaticDisengagement() yields the
 * value that frictionCapacity() takes. The methods are const and use only the settings and a
 * converter constant derived from them at construction.
 */
#include "platform/vehicle_sim/Clutch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/vehicle_sim/FixedPoint.h"

namespace g51 {

namespace {
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("ClutchSettings: ") + what);
}
}  // namespace

void ClutchSettings::validate() const {
  require(frictionMaxTorque > 0, "frictionMaxTorque must be above 0 Nm");
  require(autoEngageStartAboveIdle >= 0 && autoEngageFullAboveIdle > autoEngageStartAboveIdle,
          "the automated engagement range must rise (0 <= start < full)");
  require(converterStallRpm > 0 && converterStallTorque > 0,
          "converter stall rpm and torque must be above 0");
  require(converterStallTorqueRatio >= 1, "converterStallTorqueRatio must be at least 1");
  require(converterCouplingSpeedRatio > 0 && converterCouplingSpeedRatio < 1,
          "converterCouplingSpeedRatio must lie between 0 and 1");
}

Clutch::Clutch(ClutchSettings settings) : settings_(settings) {
  settings_.validate();
  const double stallRadS = settings_.converterStallRpm * kRpmToRadS;
  // Chosen so that converter() gives exactly the stall torque at the stall point: 260 Nm at 2300
  // rpm (about 240.9 rad/s) makes roughly 0.00448. Validation has already ruled out a zero
  // divisor.
  converterK_ = settings_.converterStallTorque / (stallRadS * stallRadS);
}

double Clutch::frictionCapacity(double disengagement) const {
  return settings_.frictionMaxTorque * (1.0 - std::clamp(disengagement, 0.0, 1.0));
}

double Clutch::automaticDisengagement(double engineRpm, double idleRpm) const {
  const double start = idleRpm + settings_.autoEngageStartAboveIdle;
  const double full = idleRpm + settings_.autoEngageFullAboveIdle;
  // With the defaults, 625 rpm above idle gives t = (625 - 150) / 950 = 0.5 and a disengagement of
  // 0.5. The division is sound because validate() demands full > start.
  const double t = std::clamp((engineRpm - start) / (full - start), 0.0, 1.0);
  return 1.0 - t * t * (3.0 - 2.0 * t);  // smooth bite, no jolt at either end
}

ConverterTorques Clutch::converter(double impellerRadS, double turbineRadS) const {
  // Torque grows with the faster shaft's speed times the slip: at a held turbine this is
  // the classic square law through the stall point, and it goes smoothly through zero slip.
  const double fast = std::max(std::abs(impellerRadS), std::abs(turbineRadS));
  const double impeller = converterK_ * fast * (impellerRadS - turbineRadS);
  double ratio = 1.0;
  // Torque is multiplied only while a forward-turning engine drives the turbine; in overrun both
  // sides get the same torque.
  if (impellerRadS > 0 && impeller > 0) {
    // A turbine turning backwards counts as held, so the ratio never exceeds its stall value.
    const double speedRatio = std::max(0.0, turbineRadS / impellerRadS);
    // The ratio falls linearly and meets 1 at the coupling point without a step: by default, a
    // speed ratio of 0.425 gives 2.0 - 1.0 * 0.5 = 1.5.
    if (speedRatio < settings_.converterCouplingSpeedRatio)
      ratio = settings_.converterStallTorqueRatio -
              (settings_.converterStallTorqueRatio - 1.0) * speedRatio /
                  settings_.converterCouplingSpeedRatio;
  }
  return {impeller, impeller * ratio};
}

}  // namespace g51
