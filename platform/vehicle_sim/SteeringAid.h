#pragma once
// The steering aid: as speed rises it limits the steering lock to what the tyres can turn
// into cornering (a lateral acceleration of about maxLateralAccel), so a full key press
// does not throw the car sideways at speed; and it counter-steers a little when the car
// yaws faster than the steering asks for.
namespace g51 {

struct SteeringAidSettings {
  bool enabled = true;               ///< as configured; the driver may override it
  double maxLateralAccel = 9.0;      ///< m/s^2 the lock is limited to at speed
  double understeerGradient = 0.0025;  ///< s^2/m^2, how much more lock the car needs at speed
  double counterSteerGain = 0.15;    ///< steering (-1..1) per rad/s of excess yaw rate
  double maxCounterSteer = 0.3;      ///< steering at most added as counter-steer
  double minSpeed = 5.0;             ///< m/s below which the aid leaves the steering alone

  void validate() const;  ///< throws std::invalid_argument
};

class SteeringAid {
 public:
  explicit SteeringAid(SteeringAidSettings settings);
  const SteeringAidSettings& settings() const { return settings_; }

  /// Steering actually applied (-1 full left .. 1 full right) for the driver's `input` at
  /// `speed` (m/s), with the measured and the asked-for yaw rates (rad/s), the full-lock road
  /// wheel angle (rad) and the wheelbase (m).
  double apply(bool active, double input, double speed, double yawRate, double referenceYawRate,
               double maxSteerAngle, double wheelbase) const;

  /// 0..1 share of full lock the aid allows at `speed`.
  double lockShare(double speed, double maxSteerAngle, double wheelbase) const;

 private:
  SteeringAidSettings settings_;
};

}  // namespace g51
