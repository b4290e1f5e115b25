#pragma once
// Service brakes on all four wheels and the handbrake on the rear ones. Each gives a
// clamp torque (Nm) that the vehicle's solver uses to hold the wheel's spin toward zero.
namespace g51 {

struct BrakeSettings {
  double frontWheelTorque = 1900;      ///< Nm per front wheel at full pedal
  double rearWheelTorque = 900;        ///< Nm per rear wheel at full pedal
  double handbrakeWheelTorque = 1600;  ///< Nm per rear wheel at full lever

  void validate() const;  ///< throws std::invalid_argument
};

class Brakes {
 public:
  explicit Brakes(BrakeSettings settings);
  const BrakeSettings& settings() const { return settings_; }

  /// Wheels are 0 front left, 1 front right, 2 rear left, 3 rear right; pedal and lever 0..1.
  double pedalTorque(int wheel, double pedal) const;
  double handbrakeTorque(int wheel, double lever) const;

 private:
  BrakeSettings settings_;
};

}  // namespace g51
