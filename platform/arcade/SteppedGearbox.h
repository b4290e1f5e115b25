#pragma once
// A gearbox with fixed ratios: reverse, neutral and the forward gears.
//
// Value the game reads:
//   currentGear()   0 reverse, 1 neutral, 2 first gear, 3 second, ...
// In automatic it shifts up near the limiter and down when the engine falls below
// `downshiftRpm`, pulls away from neutral in first and drops to reverse when the driver
// wants to back up; with automatic shifting off only shiftUp/shiftDown change gear (and
// brake-reverses still selects reverse from a standstill).
#include <vector>

#include "platform/arcade/Transmission.h"

namespace g51 {

class SteppedGearbox : public Transmission {
 public:
  static constexpr const char* kClassName = "SteppedGearbox";
  const char* className() const override { return kClassName; }

  static constexpr int kReverse = 0, kNeutral = 1, kFirst = 2;

  /// Index 0 reverse (as a positive number), 1 neutral (ignored), 2.. forward gears.
  std::vector<float> gearRatios = {3.2f, 0.0f, 3.4f, 2.2f, 1.55f, 1.18f, 0.95f};
  float upshiftRpm = 6300;    ///< 1/min
  float downshiftRpm = 2600;  ///< 1/min
  float shiftTime = 0.18f;    ///< s with the clutch open per shift

  int currentGear() const { return gear_; }
  int gearCount() const { return static_cast<int>(gearRatios.size()); }
  bool shifting() const { return shiftTimer_ > 0; }
  /// Puts the gearbox in a gear at once (a clamped index).
  void setGear(int gear);

  float overallRatio() const override;
  bool reversing() const override { return gear_ == kReverse; }
  void step(const DrivetrainInput& in) override;
  float fullThrottleRatio(float wheelRpm, float idleRpm, float maxRpm) const override;
  void shiftUp() override;
  void shiftDown() override;

 private:
  void shiftTo(int gear);
  int gear_ = kNeutral;
  float shiftTimer_ = 0;  ///< s left with the clutch open
  float idleTimer_ = 0;   ///< s standing still without input
};

}  // namespace g51
