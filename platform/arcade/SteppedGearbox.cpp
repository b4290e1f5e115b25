#include "platform/arcade/SteppedGearbox.h"

#include <algorithm>
#include <cmath>

namespace g51 {

void SteppedGearbox::setGear(int gear) {
  gear_ = std::clamp(gear, 0, std::max(0, gearCount() - 1));
  shiftTimer_ = 0;
}

void SteppedGearbox::shiftTo(int gear) {
  gear = std::clamp(gear, 0, std::max(0, gearCount() - 1));
  if (gear == gear_) return;
  gear_ = gear;
  shiftTimer_ = shiftTime;
}

float SteppedGearbox::overallRatio() const {
  if (shiftTimer_ > 0 || gear_ == kNeutral || gear_ < 0 || gear_ >= gearCount()) return 0;
  float r = std::fabs(gearRatios[static_cast<size_t>(gear_)]) * finalDrive;
  return gear_ == kReverse ? -r : r;
}

void SteppedGearbox::shiftUp() {
  if (!automaticShifting) shiftTo(gear_ + 1);
}

void SteppedGearbox::shiftDown() {
  if (!automaticShifting) shiftTo(gear_ - 1);
}

void SteppedGearbox::step(const DrivetrainInput& in) {
  shiftTimer_ = std::max(0.0f, shiftTimer_ - in.dt);
  const bool stopped = std::fabs(in.wheelRpm) * finalDrive < 250;  // about 1 m/s
  // Brake-reverses works in both modes: from a standstill the brake selects reverse, and
  // pressing on forward again leaves it.
  if (in.wantReverse && gear_ != kReverse && stopped) {
    shiftTo(kReverse);
    return;
  }
  if (!in.wantReverse && gear_ == kReverse && automaticShifting && in.throttle > 0.05f && stopped) {
    shiftTo(kFirst);
    return;
  }
  if (!automaticShifting || shiftTimer_ > 0) return;
  if (gear_ == kNeutral) {
    if (in.throttle > 0.05f) shiftTo(kFirst);
    return;
  }
  if (gear_ == kReverse) return;
  // Standing still without input for a while: neutral, as a driver would.
  idleTimer_ = (stopped && in.throttle < 0.05f) ? idleTimer_ + in.dt : 0;
  if (idleTimer_ > 1.0f && !in.wantReverse) {
    shiftTo(kNeutral);
    shiftTimer_ = 0;
    return;
  }
  if (!in.grounded) return;  // no shifting on a jump: the revs say nothing then
  float ratio = std::fabs(gearRatios[static_cast<size_t>(gear_)]) * finalDrive;
  float rpm = std::fabs(in.wheelRpm) * ratio;
  if (rpm > upshiftRpm && gear_ + 1 < gearCount()) {
    shiftTo(gear_ + 1);
  } else if (gear_ > kFirst) {
    float lowerRpm = std::fabs(in.wheelRpm) * std::fabs(gearRatios[static_cast<size_t>(gear_ - 1)]) * finalDrive;
    if (rpm < downshiftRpm && lowerRpm < upshiftRpm * 0.9f) shiftTo(gear_ - 1);
  }
}

float SteppedGearbox::fullThrottleRatio(float wheelRpm, float, float) const {
  // Flat out it shifts up past every gear that would rev beyond the upshift point.
  float ratio = 0;
  for (int g = kFirst; g < gearCount(); ++g) {
    ratio = std::fabs(gearRatios[static_cast<size_t>(g)]) * finalDrive;
    if (std::fabs(wheelRpm) * ratio <= upshiftRpm) break;
  }
  return ratio;
}

}  // namespace g51
