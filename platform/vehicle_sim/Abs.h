#pragma once
// Anti-lock braking: when a braked wheel's slip ratio drops below -slipThreshold (the
// wheel turning much slower than the ground passes under it) its brake pressure is let off,
// and built up again once the wheel has spun back up. Works per wheel, on the pressure from
// the pedal and from the stability control alike (not on the handbrake).
#include <array>
#include <cstddef>

namespace g51 {

struct AbsSettings {
  bool enabled = true;          ///< as configured; the driver may override it
  double slipThreshold = 0.15;  ///< slip ratio magnitude at which a wheel's pressure drops
  double minSpeed = 2.0;        ///< m/s below which ABS lets the wheels lock (to stop)
  double releaseRate = 25;      ///< share of brake pressure let off per s
  double applyRate = 6;         ///< share of brake pressure built up again per s

  void validate() const;  ///< throws std::invalid_argument
};

class Abs {
 public:
  explicit Abs(AbsSettings settings);
  const AbsSettings& settings() const { return settings_; }

  /// One integration step (dt s). `slip` and `braked` (pressure asked for) per wheel (0 FL,
  /// 1 FR, 2 RL, 3 RR), `speed` m/s. Returns true while ABS modulates any wheel.
  bool update(double dt, bool active, const std::array<double, 4>& slip,
              const std::array<bool, 4>& braked, double speed);
  /// 0..1 share of the pedal's brake torque that reaches the wheel.
  double pressureShare(int wheel) const { return share_[static_cast<std::size_t>(wheel & 3)]; }

 private:
  AbsSettings settings_;
  std::array<double, 4> share_{1, 1, 1, 1};
};

}  // namespace g51
