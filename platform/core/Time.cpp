#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace g51 {

void Time::setFixedDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) fixedDeltaTime_ = seconds;
}

void Time::setTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) timeScale_ = scale;
}

void Time::beginFrame(float unscaledDt) {
  if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
  unscaledDeltaTime_ = unscaledDt;
  unscaledTime_ += unscaledDt;
  deltaTime_ = std::min(unscaledDt, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
  stepsThisFrame_ = 0;
}

bool Time::nextPhysicsStep() {
  // A small tolerance so 1/50 s steps land on 1/60 s frames without drifting a step late.
  if (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-7) {
    if (stepsThisFrame_ == kMaxPhysicsStepsPerFrame) {
      fixedTime_ = time_;  // the backlog is dropped, not carried into the next frame
      inPhysicsStep_ = false;
      return false;
    }
    ++stepsThisFrame_;
    fixedTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
    return true;
  }
  inPhysicsStep_ = false;
  return false;
}

float Time::frameRatio() const {
  float r = static_cast<float>((time_ - fixedTime_) / fixedDeltaTime_);
  return std::clamp(r, 0.0f, 1.0f);
}

}  // namespace g51
