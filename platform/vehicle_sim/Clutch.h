#pragma once
// The coupling between the engine and the gearbox, of two types:
//  - a friction disc: the pedal (or, with automatic shifting, the clutch's own actuator)
//    sets how much torque it can carry; below that it is locked, above it slips. The
//    vehicle's solver carries it as a clamped row, frictionCapacity() is the clamp.
//  - a torque converter: a fluid coupling that passes torque in proportion to the slip
//    between impeller (engine) and turbine (gearbox input) and multiplies it at low speed
//    ratios. It has no lock-up clutch, so it never shows a clutch lock.
namespace g51 {

/// Codes as the controller exposes them.
enum class ClutchType { FrictionDisc = 1, TorqueConverter = 3 };

struct ClutchSettings {
  double frictionMaxTorque = 450;       ///< Nm the disc carries fully engaged
  double autoEngageStartAboveIdle = 150; ///< rpm above idle where the actuator starts to bite
  double autoEngageFullAboveIdle = 1100; ///< rpm above idle where it is fully engaged
  double converterStallRpm = 2300;      ///< rpm the engine reaches at full torque, turbine held
  double converterStallTorque = 260;    ///< Nm absorbed at converterStallRpm with turbine held
  double converterStallTorqueRatio = 2.0;  ///< turbine / impeller torque at zero speed ratio
  double converterCouplingSpeedRatio = 0.85;  ///< turbine / impeller speed where ratio is 1

  void validate() const;  ///< throws std::invalid_argument
};

struct ConverterTorques {
  double impeller = 0;  ///< Nm taken from the engine (positive when it loads the engine)
  double turbine = 0;   ///< Nm given to the gearbox input
};

class Clutch {
 public:
  explicit Clutch(ClutchSettings settings);
  const ClutchSettings& settings() const { return settings_; }

  /// Nm the disc can carry at a disengagement of 0 (locked) .. 1 (open).
  double frictionCapacity(double disengagement) const;

  /// Disengagement 0..1 of an automated disc from engine speed: open near idle so the
  /// engine never stalls on it, closing as the engine picks up.
  double automaticDisengagement(double engineRpm, double idleRpm) const;

  /// Torques of the converter from impeller and turbine speeds in rad/s. Speeds may be
  /// negative; the coupling then drags the faster side back (engine braking).
  ConverterTorques converter(double impellerRadS, double turbineRadS) const;

 private:
  ClutchSettings settings_;
  double converterK_;  ///< Nm per (rad/s)^2
};

}  // namespace g51
