#pragma once
// Anti-slip regulation: a driven wheel that spins (slip ratio above slipThreshold) under
// throttle is braked on its own, which also sends the open differential's torque to the
// wheel that grips.
#include <array>
#include <cstddef>

namespace g51 {

struct AsrSettings {
  bool enabled = true;          ///< as configured; the driver may override it
  double slipThreshold = 0.18;  ///< slip ratio from which a driven wheel is braked
  double torquePerSlip = 5000;  ///< Nm of brake per unit of slip above the threshold
  double maxTorque = 1200;      ///< Nm per wheel at most

  void validate() const;  ///< throws std::invalid_argument
};

class Asr {
 public:
  explicit Asr(AsrSettings settings);
  const AsrSettings& settings() const { return settings_; }

  /// Returns true while it brakes any wheel. `slip` and `driven` per wheel (0 FL, 1 FR,
  /// 2 RL, 3 RR); `throttle` 0..1.
  bool update(bool active, const std::array<double, 4>& slip, const std::array<bool, 4>& driven,
              double throttle);
  double brakeTorque(int wheel) const { return torque_[static_cast<std::size_t>(wheel & 3)]; }  ///< Nm

 private:
  AsrSettings settings_;
  std::array<double, 4> torque_{};
};

}  // namespace g51
