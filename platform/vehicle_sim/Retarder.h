#pragma once
// An eddy-current retarder on the gearbox output shaft: wear-free braking in steps chosen
// by the driver. Its torque fades out toward standstill, so it slows the vehicle but never
// holds it.
namespace g51 {

struct RetarderSettings {
  int levels = 5;                 ///< highest level; higher requests act as this one
  double maxTorque = 260;         ///< Nm on the output shaft at the highest level
  double fullEffectRadS = 40;     ///< rad/s of the output shaft from which torque is full

  void validate() const;  ///< throws std::invalid_argument
};

class Retarder {
 public:
  explicit Retarder(RetarderSettings settings);
  const RetarderSettings& settings() const { return settings_; }

  /// Nm of braking at a driver level (0 or less: off) and output shaft speed (rad/s).
  double torque(int level, double outputRadS) const;

 private:
  RetarderSettings settings_;
};

}  // namespace g51
