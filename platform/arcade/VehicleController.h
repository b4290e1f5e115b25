#pragma once
// The arcade car: sits on the car's root object next to its RigidBody and drives it with
// raycast wheels. Each physics step, right before the world step (so inputs written by any
// component during the step count at once), it casts one ray per wheel (skipping triggers
// and its own chassis), springs and damps the suspension, and applies tyre grip, drive,
// brakes and handbrake at the contact patches, plus downforce, air drag, boost thrust and
// air control. Tuned to be forgiving: grip that lets go progressively, steering that
// narrows with speed, the handbrake loosens the rear for a drift, and the inputs turn the
// car in the air so a jump can be landed.
//
// Values the game and the package exchange with it:
//   setThrottleInput / setBrakeInput / setHandbrakeInput   0..1, clamped (NaN counts as 0)
//   setSteeringInput / setYawInput / setPitchInput         -1..1, clamped; steering right,
//                                                           yaw right and nose down positive
//   boost            written directly: true while the boost button is held
//   brakeReverses    the brake also drives backwards once the car has stopped
//   speed()          m/s, how fast the car moves (never negative)
//   shiftUp() / shiftDown()   the driver's gear change, passed to the transmission
//   steeringMode     which wheels steer (set by the SteeringPresetSwitcher)
#include <vector>

#include "platform/arcade/HandlingSettings.h"
#include "platform/arcade/VehicleWheel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsWorld.h"

namespace g51 {

class RigidBody;
class PhysicsWorld;
class Transmission;
class VehicleEngine;
class Bindings;

enum class SteeringMode {
  Front,  ///< the steered wheels turn (normal)
  Skid,   ///< no wheel turns: the sides drive against each other, like a tank
  Crab,   ///< every wheel turns the same way: the car moves diagonally
};

/// The car's own handling values (HandlingSettings, set from its tuning) are members of the
/// controller through its base; the ones below are the model's.
class VehicleController : public Component, public HandlingSettings {
 public:
  static constexpr const char* kClassName = "VehicleController";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  std::vector<WheelSettings> wheels;

  float steerFadeSpeed = 40;        ///< m/s: from here on the lock is highSpeedSteerAngle
  float slideGrip = 0.8f;           ///< share of grip left once a tyre slides sideways
  float lateralStiffness = 0.9f;    ///< share of sideways sliding a tyre removes per step
  float rollInfluence = 0.25f;      ///< 0 tyre forces act at the centre of mass height, 1 at the ground
  float rollingResistance = 0.012f; ///< share of the load
  float engineBraking = 0.04f;      ///< share of the load slowing a coasting car
  float airYawRate = 3.0f;          ///< rad/s^2 per unit yaw input while airborne
  float airPitchRate = 3.5f;        ///< rad/s^2 per unit pitch input while airborne
  float skidTurnForce = 0.45f;      ///< share of the weight each side pushes with in skid steering
  float reverseTopSpeed = 14;       ///< m/s
  /// 0..1: how much power a driven wheel sliding sideways loses (set by DrivingAssist).
  float tractionControl = 0;
  SteeringMode steeringMode = SteeringMode::Front;
  bool boost = false;
  bool brakeReverses = false;

  // Inputs
  void setThrottleInput(float v);
  void setBrakeInput(float v);
  void setHandbrakeInput(float v);
  void setSteeringInput(float v);
  void setYawInput(float v);
  void setPitchInput(float v);
  float throttleInput() const { return throttle_; }
  float brakeInput() const { return brake_; }
  float handbrakeInput() const { return handbrake_; }
  float steeringInput() const { return steering_; }
  float yawInput() const { return yaw_; }
  float pitchInput() const { return pitch_; }
  void shiftUp();
  void shiftDown();
  /// Bound operations ("ShiftUp", "ShiftDown") for HUD buttons.
  void ShiftUp() { shiftUp(); }
  void ShiftDown() { shiftDown(); }

  // State
  float speed() const;                 ///< m/s
  float forwardSpeed() const;          ///< m/s along the car's nose, negative backing up
  /// m/s^2 downward: the pull of the physics world the car drives in (the standard pull
  /// while it is in none), so the suspension and the aids load the car as the world does.
  float gravity() const;
  int wheelsOnGround() const { return grounded_; }
  bool airborne() const { return grounded_ == 0; }
  /// Seconds since the last time any wheel touched the ground (0 while one does).
  float airTime() const { return airTime_; }
  bool reversing() const { return reversing_; }
  const WheelState& wheelState(size_t i) const { return state_.at(i); }
  /// The wheel's position in the car frame right now (suspension travel included).
  Vec3 wheelLocalPosition(size_t i) const;
  RigidBody* body() const { return body_; }
  VehicleEngine* engine() const { return engine_; }
  Transmission* transmission() const { return transmission_; }
  /// Sideways slide of the car, degrees between its nose and its motion (0 when slow).
  float slipAngle() const;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onUpdate() override;

 private:
  PhysicsWorld* world() const;
  void findParts();
  /// One physics step, in the order below; each stage reads what the earlier ones left
  /// in the step's frame (defined in the .cpp: nothing outside the step uses it).
  struct StepFrame;
  void simulate(float dt);
  /// 1. One ray per wheel; springs and dampers give each wheel's load.
  void castSuspension(StepFrame& f);
  /// 1b. A wheel at the top of its travel on static ground holds the chassis up as a solid contact would:
  ///     the car's motion toward the ground there is stopped within the step, so a heavy
  ///     landing never puts the chassis into the road.
  void holdAtBumpStops(StepFrame& f);
  void lookAheadForBump(size_t i, const Vec3& origin, StepFrame& f);
  /// 2. Pedals, transmission and engine: the drive force per grounded driven wheel, and boost.
  void runDrivetrain(StepFrame& f);
  void readDriverIntent(float forward, float& driveThrottle, float& brakeAmount);
  /// 3. The steered wheels turn toward the input, less far the faster the car goes.
  void turnSteering(const StepFrame& f);
  /// 4. Grip, drive, brakes and handbrake at one wheel's contact patch.
  void applyTyre(size_t i, const StepFrame& f);
  /// A wheel off the ground only spins: down, or up with the throttle if driven.
  void spinFreeWheel(const WheelSettings& ws, WheelState& st, const StepFrame& f);
  /// 5. Drag always, downforce on the ground, the yaw and pitch inputs in the air.
  void applyAir(const StepFrame& f);

  EventHandle stepListener_;  ///< simulate() before every world step, while enabled
  Ref<RigidBody> body_;
  Ref<VehicleEngine> engine_;
  Ref<Transmission> transmission_;
  std::vector<WheelState> state_;
  float throttle_ = 0, brake_ = 0, handbrake_ = 0, steering_ = 0, yaw_ = 0, pitch_ = 0;
  float steerAngle_ = 0;  ///< deg, the front wheels' angle now
  std::vector<RayQuery> wheelRays_;  ///< this step's suspension rays, kept for their capacity
  std::vector<RayAnswer> wheelHits_;
  int grounded_ = 0;
  float airTime_ = 0;
  bool reversing_ = false;
};

}  // namespace g51
