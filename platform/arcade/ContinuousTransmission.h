#pragma once
// A continuously variable transmission (the buggy's).
//
// Value the game reads:
//   currentRatio()   the transmission's own ratio (final drive not included), e.g. 2.6 when
//                    pulling away falling toward 0.5 at speed
// In automatic the ratio keeps the engine near the speed the throttle asks for, so it falls
// as the car gets faster. With automatic shifting off it holds one of `manualRatios`, picked
// with shiftUp/shiftDown like gears. Reverse comes from brake-reverses.
#include <vector>

#include "platform/arcade/Transmission.h"

namespace g51 {

class ContinuousTransmission : public Transmission {
 public:
  static constexpr const char* kClassName = "ContinuousTransmission";
  const char* className() const override { return kClassName; }

  float minRatio = 0.5f;
  float maxRatio = 2.6f;
  float ratioRate = 2.5f;  ///< ratio units per second it can change by
  /// Engine speed the automatic mode aims for, as a share of the limiter: at no throttle,
  /// and at full throttle (near peak power).
  float cruiseRpmShare = 0.35f, fullThrottleRpmShare = 0.8f;
  std::vector<float> manualRatios = {2.6f, 1.9f, 1.4f, 1.05f, 0.8f, 0.6f};

  float currentRatio() const { return ratio_; }
  int manualStep() const { return step_; }

  float overallRatio() const override { return (reverse_ ? -ratio_ : ratio_) * finalDrive; }
  bool reversing() const override { return reverse_; }
  void step(const DrivetrainInput& in) override;
  float fullThrottleRatio(float wheelRpm, float idleRpm, float maxRpm) const override;
  void shiftUp() override;
  void shiftDown() override;

 private:
  float ratio_ = 2.6f;
  int step_ = 0;
  bool reverse_ = false;
};

}  // namespace g51
