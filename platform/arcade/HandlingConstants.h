#pragma once
// The fixed parts of the arcade car's handling model, one group per step of
// VehicleController's physics step. They are the same for every car: what a car template
// tunes lives on VehicleController and WheelSettings; these shape how those settings act.
// A factor written "× x" multiplies the setting or quantity named after it.

namespace g51::Handling {

/// Reading the pedals, and when "brake" means "back up".
struct Pedals {
  /// 0..1: a pedal pressed less than this counts as released for the reverse switch.
  static constexpr float kPressed = 0.1f;
  /// m/s along the nose: slower than this (either way) the car counts as stopped.
  static constexpr float kStandstillSpeed = 0.8f;
  /// 0..1: with less throttle than this a coupled engine brakes the car.
  static constexpr float kCoastThrottle = 0.05f;
  /// 0..1: a handbrake pulled less than this leaves the wheels free.
  static constexpr float kHandbrakeApplied = 0.05f;
};

/// One ray per wheel, springs and dampers.
struct Suspension {
  /// kg: the least mass the car's weight is counted with.
  static constexpr float kMinMass = 1;
  /// × springRate: how much stiffer the spring gets once compressed past its travel.
  static constexpr float kBumpStopStiffness = 6;
  /// Share of the way past the top of travel the bump stop pushes a wheel back in one step.
  static constexpr float kBumpStopRecovery = 0.2f;
  /// Rounds of bump-stop impulses over the wheels at their stops (see holdAtBumpStops).
  static constexpr int kBumpStopRounds = 3;
  /// × the distance a falling car drops in a step: how far below its travel a wheel looks
  /// for the ground (twice: the car may also be turning).
  static constexpr float kBumpLookAhead = 2;
  /// × the wheel's share of the car's weight: the most one wheel ever pushes with.
  static constexpr float kMaxLoad = 12;
  /// cos of the steepest slope a tyre stands on (60 degrees): a wheel that meets a wall or a
  /// cliff face is in the air. Sprung against it with the car's weight and gripping, it would
  /// drive the car up the fence.
  static constexpr float kSteepestGround = 0.5f;
};

/// Engine torque to wheel force.
struct Drivetrain {
  /// Overall ratio of a car with no transmission (one fixed gear).
  static constexpr float kFixedGearRatio = 8;
  /// 0..1: share of the torque such a car gets to the wheels.
  static constexpr float kFixedGearEfficiency = 0.85f;
  /// m: the wheel radius assumed for a car with no driven wheel.
  static constexpr float kDefaultWheelRadius = 0.33f;
  /// m: the smallest radius the torque is divided by.
  static constexpr float kMinWheelRadius = 0.05f;
  /// × boostThrust while no wheel touches the ground.
  static constexpr float kAirborneBoostShare = 0.5f;
};

/// Turning the wheels toward the driver's input.
struct Steering {
  /// × steerRate while the wheels turn back toward centre, so letting go straightens quickly.
  static constexpr float kReturnRate = 1.6f;
};

/// Grip, drive and brakes at each contact patch.
struct Tyres {
  /// rad/s a driven wheel in the air spins at on full throttle.
  static constexpr float kFreeSpinSpeed = 40;
  /// 1/s: how fast a wheel in the air comes to that (or to rest).
  static constexpr float kFreeSpinResponse = 1.5f;
  /// rad/s a driven wheel spins beyond its rolling speed once it breaks traction.
  static constexpr float kWheelspinSpeed = 12;
  /// × the tyre's grip force a locked (handbraked) wheel drags with at full handbrake.
  static constexpr float kLockedDrag = 0.8f;
  /// 0..1: the largest share of the power traction control takes away.
  static constexpr float kTractionCut = 0.75f;
  /// m/s sideways at the patch before traction control starts cutting.
  static constexpr float kTractionSlipStart = 0.8f;
  /// m/s further sideways over which the cut grows to its full share.
  static constexpr float kTractionSlipRange = 2.5f;
  /// m/s sideways at the patch where grip starts falling toward slideGrip.
  static constexpr float kSlideStart = 2;
  /// m/s further sideways over which it gets there.
  static constexpr float kSlideRange = 6;
  /// 0..1: how much a tyre using all its grip to drive or brake loses sideways (the
  /// friction ellipse: sideways grip × sqrt(1 - k × used²)).
  static constexpr float kCombinedGripLoss = 0.6f;
  /// × sideways grip left at full skid steering (tracks scrub sideways to pivot).
  static constexpr float kSkidSideGrip = 0.3f;
  /// × lateralStiffness left at full skid steering.
  static constexpr float kSkidSideStiffness = 0.05f;
  /// N: grip force below which a tyre counts as unloaded.
  static constexpr float kUnloaded = 1e-3f;
  /// kg: the least mass a patch's share of the car is counted with for its slip.
  static constexpr float kMinShare = 1;
};

/// Drag, downforce and turning the car in the air.
struct Air {
  /// Wheels on the ground before downforce acts.
  static constexpr int kDownforceWheels = 2;
  /// The car's up · world up (cos 60°): steeper than this, downforce would hold the car
  /// against a wall or cliff face and let the throttle climb it.
  static constexpr float kDownforceMinUpright = 0.5f;
};

}  // namespace g51::Handling
