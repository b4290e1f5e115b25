#pragma once
// Electronic stability control: compares the yaw rate with the one the steering asks for
// (a steady-state single-track estimate, limited to what the tyres can carry) and brakes
// one wheel to turn the car back toward it: a front wheel against oversteer, a rear wheel
// against understeer. The reference is also kept near the sideways acceleration the car
// actually manages, so on a slippery road it does not keep braking for a turn the tyres
// cannot make.
#include <array>
#include <cstddef>

namespace g51 {

struct EscSettings {
  bool enabled = true;               ///< as configured; the driver may override it
  double minSpeed = 5.0;             ///< m/s below which ESC stays out
  double yawErrorThreshold = 0.12;   ///< rad/s of yaw rate error tolerated
  double torquePerYawError = 3000;   ///< Nm of brake per rad/s beyond the threshold
  double maxTorque = 1500;           ///< Nm on the braked wheel at most
  double understeerGradient = 0.0025;  ///< s^2/m^2 in the reference yaw rate
  double maxLateralAccel = 8.0;      ///< m/s^2 the reference yaw rate is limited to
  double lateralAccelMargin = 1.5;   ///< m/s^2 the reference may ask beyond the measured one
  double understeerShare = 0.5;      ///< of the brake torque used against understeer

  void validate() const;  ///< throws std::invalid_argument
};

class Esc {
 public:
  explicit Esc(EscSettings settings);
  const EscSettings& settings() const { return settings_; }

  /// rad/s the driver asks for at `speed` (m/s), road wheel angle (rad) and wheelbase (m),
  /// with the measured sideways acceleration (m/s^2). Positive turns right, like steering.
  double referenceYawRate(double speed, double steerAngle, double wheelbase,
                          double lateralAccel) const;

  /// Returns true while it brakes a wheel. `yawRate` rad/s, positive turning right.
  bool update(bool active, double speed, double yawRate, double referenceYawRate);
  double brakeTorque(int wheel) const { return torque_[static_cast<std::size_t>(wheel & 3)]; }  ///< Nm

 private:
  EscSettings settings_;
  std::array<double, 4> torque_{};
};

}  // namespace g51
