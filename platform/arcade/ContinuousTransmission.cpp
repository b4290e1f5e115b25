/*
 * Moves one ratio smoothly towards a goal, either the one that holds the engine at a
 * throttle-dependent rpm or a chosen manual step. The shift methods only change the step index;
 * step() turns it into a ratio.
 */
#include "platform/arcade/ContinuousTransmission.h"

#include <algorithm>
#include <cmath>

namespace g51 {

void ContinuousTransmission::shiftUp() {
  if (!automaticShifting && !manualRatios.empty())
    step_ = std::min(step_ + 1, static_cast<int>(manualRatios.size()) - 1);
}

void ContinuousTransmission::shiftDown() {
  if (!automaticShifting) step_ = std::max(step_ - 1, 0);
}

void ContinuousTransmission::step(const DrivetrainInput& in) {
  // Direction changes only near standstill: with a final drive of 4.2, 50 wheel rpm gives 210 and
  // may switch, 60 gives 252 and may not.
  const bool stopped = std::fabs(in.wheelRpm) * finalDrive < 250;
  if (in.wantReverse != reverse_ && stopped) reverse_ = in.wantReverse;
  float lo = std::min(minRatio, maxRatio), hi = std::max(minRatio, maxRatio);
  float goal;
  if (automaticShifting) {
    float share = cruiseRpmShare + (fullThrottleRpmShare - cruiseRpmShare) * clamp01(in.throttle);
    float targetRpm = std::max(in.idleRpm * 1.2f, in.maxRpm * share);
    float wheel = std::fabs(in.wheelRpm) * finalDrive;
    // Near zero wheel speed the division would blow up, so the highest ratio is used.
    goal = wheel > 1 ? targetRpm / wheel : hi;
  } else {
    // Clamped again because manualRatios may have become shorter since the last shift.
    step_ = std::clamp(step_, 0, std::max(0, static_cast<int>(manualRatios.size()) - 1));
    goal = manualRatios.empty() ? hi : manualRatios[static_cast<size_t>(step_)];
  }
  goal = std::clamp(std::isfinite(goal) ? goal : hi, lo, hi);
  float d = ratioRate * in.dt;
  ratio_ = std::clamp(ratio_ + std::clamp(goal - ratio_, -d, d), lo, hi);
}

// Ignores ratioRate and the current ratio; keep it in line with step().
float ContinuousTransmission::fullThrottleRatio(float wheelRpm, float idleRpm, float maxRpm) const {
  // The automatic rule of step() at full throttle, once the ratio has caught up.
  const float lo = std::min(minRatio, maxRatio), hi = std::max(minRatio, maxRatio);
  const float wheel = std::fabs(wheelRpm) * finalDrive;
  const float targetRpm = std::max(idleRpm * 1.2f, maxRpm * fullThrottleRpmShare);
  const float ratio = wheel > 1 ? std::clamp(targetRpm / wheel, lo, hi) : hi;
  return ratio * finalDrive;
}

}  // namespace g51
