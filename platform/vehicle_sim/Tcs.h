#pragma once
// Traction control: when a driven wheel spins (slip ratio above slipThreshold) under
// throttle, the engine's torque is cut back, and given back once the wheels grip again.
namespace g51 {

struct TcsSettings {
  bool enabled = true;          ///< as configured; the driver may override it
  double slipThreshold = 0.12;  ///< slip ratio of a driven wheel from which torque is cut
  double cutRate = 8;           ///< share of throttle taken away per s while spinning
  double recoverRate = 3;       ///< share of throttle given back per s once gripping
  double minThrottleShare = 0.05;  ///< TCS never cuts the throttle below this share

  void validate() const;  ///< throws std::invalid_argument
};

class Tcs {
 public:
  explicit Tcs(TcsSettings settings);
  const TcsSettings& settings() const { return settings_; }

  /// One integration step (dt s). `maxDrivenSlip`: the largest slip ratio among driven
  /// wheels; `throttle` 0..1. Returns true while TCS holds the throttle back.
  bool update(double dt, bool active, double maxDrivenSlip, double throttle);
  double throttleLimit() const { return limit_; }  ///< 0..1 multiplier of the pedal

 private:
  TcsSettings settings_;
  double limit_ = 1.0;
};

}  // namespace g51
