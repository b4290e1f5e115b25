#include "platform/arcade/VehicleEngine.h"

#include <algorithm>
#include <cmath>

namespace g51 {

float VehicleEngine::targetPitch() const {
  float span = maxRpm - idleRpm;
  if (!(span > 0)) return 0.5f;
  return 0.5f + 1.5f * clamp01((rpm_ - idleRpm) / span);
}

float VehicleEngine::torqueAt(float rpm) const {
  if (torqueCurve.empty()) return 200;
  if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
  for (size_t i = 1; i < torqueCurve.size(); ++i) {
    const TorquePoint &a = torqueCurve[i - 1], &b = torqueCurve[i];
    if (rpm <= b.rpm) {
      float span = b.rpm - a.rpm;
      return span > 0 ? a.torque + (b.torque - a.torque) * (rpm - a.rpm) / span : b.torque;
    }
  }
  return torqueCurve.back().torque;
}

float VehicleEngine::step(float coupledRpm, bool clutchClosed, float throttle, bool boostHeld, float dt) {
  throttle = clamp01(std::isfinite(throttle) ? throttle : 0);
  if (!std::isfinite(coupledRpm)) coupledRpm = 0;
  // Boost drains while held (and there is some), refills slowly otherwise.
  boosting_ = boostHeld && maxBoost > 0 && boostRemaining_ > 0;
  if (boosting_) boostRemaining_ = std::max(0.0f, boostRemaining_ - dt);
  else boostRemaining_ = std::min(maxBoost, boostRemaining_ + boostRefillRate * dt);

  if (clutchClosed && coupledRpm >= idleRpm) {
    rpm_ = std::min(coupledRpm, maxRpm * 1.02f);
  } else {
    // Clutch open or slipping at pull-away: the engine revs freely toward what the throttle
    // asks, never below what the wheels already turn it at.
    float goal = idleRpm + (maxRpm * 0.75f - idleRpm) * throttle;
    if (clutchClosed) goal = std::max(goal, coupledRpm);
    float rate = goal > rpm_ ? revRate * std::max(throttle, 0.3f) : revRate * 0.8f;
    float delta = std::clamp(goal - rpm_, -rate * dt, rate * dt);
    rpm_ = std::clamp(rpm_ + delta, idleRpm, maxRpm);
  }
  if (rpm_ >= maxRpm) return 0;  // limiter
  return torqueAt(rpm_) * throttle * std::max(powerScale, 0.0f);
}

}  // namespace g51
