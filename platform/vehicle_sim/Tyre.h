#pragma once
// A simple slip-based tyre.
//
// Longitudinal slip ratio s = (wheel surface speed - ground speed) / max(|ground speed|,
// lowSpeed), slip angle from the contact's sideways and forward speeds. In the linear range
// the force grows with slip (longitudinal and cornering stiffness, per newton of load); the
// grip available peaks at peakSlip and falls toward the sliding friction as the combined slip
// grows. The vehicle's solver applies the forces as soft rows (the stiffness) clamped to
// the grip limit here, sharing one friction circle per tyre. A tyre grips a little less per
// newton the more it carries, which is what makes a cornering car's load transfer cost grip.
namespace g51 {

struct TyreSettings {
  double radius = 0.32;               ///< m
  double inertia = 1.2;               ///< kg m^2 of wheel, tyre and brake disc
  double peakFriction = 1.1;          ///< friction coefficient at peak slip, dry ground
  double slidingFriction = 0.8;       ///< friction coefficient at full slide
  double peakSlip = 0.12;             ///< combined slip where grip peaks
  double longitudinalStiffness = 12;  ///< N per N of load per unit slip ratio
  double corneringStiffness = 10;     ///< N per N of load per radian of slip angle
  double lowSpeed = 1.0;              ///< m/s floor of the slip denominators near standstill
  /// m/s floor of the damping's speed: below lowSpeed the tyre stiffens further, as its
  /// rubber holds a car at rest (on a slope) instead of letting it creep.
  double standstillSpeed = 0.05;
  double rollingResistance = 0.012;   ///< rolling resistance force per N of load
  double nominalLoad = 3000;          ///< N at which the friction coefficients hold
  double loadSensitivity = 0.15;      ///< friction lost per unit of load above nominal

  void validate() const;  ///< throws std::invalid_argument
};

class Tyre {
 public:
  explicit Tyre(TyreSettings settings);
  const TyreSettings& settings() const { return settings_; }

  /// Slip ratio from the wheel's surface speed and the contact's forward speed (m/s).
  double slipRatio(double surfaceSpeed, double groundSpeed) const;
  /// Slip angle (rad) from the contact's forward and sideways speeds (m/s).
  double slipAngle(double forwardSpeed, double sidewaysSpeed) const;

  /// N of friction available at a combined slip for a load (N) on ground of `grip` (1 dry).
  double gripLimit(double combinedSlip, double load, double grip) const;
  /// N per m/s of slip velocity in the linear range, along and across the tyre.
  double longitudinalDamping(double load, double forwardSpeed) const;
  double lateralDamping(double load, double forwardSpeed) const;

 private:
  TyreSettings settings_;
};

}  // namespace g51
