#pragma once
// Rotation help for an arcade car, on the car's root.
//
// Values the game writes:
//   flipPower           rad/s^2 of extra rotation per unit input while airborne, per car
//                       axis: x from the pitch input, y from the yaw input, z (roll) from
//                       the steering input. (10, 10, -10) makes stunts easy; zero: none.
//   rotationCorrection  how strongly the car levels itself in the air, per axis: x pulls
//                       the nose level, y damps spinning about the vertical, z pulls the
//                       roll level (1/s^2 stiffness, critically damped). Zero: none.
//   stopFlip            rights a car lying on its side or roof: after a moment at rest it
//                       is lifted clear of the ground, turned back upright while it hovers,
//                       and let down onto its wheels.
//
// The righting steers velocities towards targets (how fast to rise, how fast to turn) rather
// than pushing with fixed forces, so where the car ends up does not hang on how the contact
// with the ground happens to resolve: it arrives upright from any pose it lies in.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class VehicleController;
class RigidBody;

class FlipControl : public Component {
 public:
  static constexpr const char* kClassName = "FlipControl";
  const char* className() const override { return kClassName; }

  Vec3 flipPower;
  Vec3 rotationCorrection;
  bool stopFlip = false;
  float rightingDelay = 1.0f;    ///< s lying on its side or roof, at rest, before it is righted
  float rightingRate = 7.0f;     ///< rad/s^2, the most angular acceleration the turn uses
  float rightingSpeed = 2.5f;    ///< rad/s, the fastest it turns
  float rightingLift = 0.6f;     ///< m its centre of mass rises above where it lay
  float rightingTimeout = 4.0f;  ///< s of righting before it lets go (held under something)

  bool righting() const { return righting_; }

  void onStart() override;
  void onPhysicsStep() override;

 private:
  /// Extra rotation and levelling in the air, rad/s^2 about the car's own axes.
  Vec3 airAcceleration(const Vec3& carAngularVelocity) const;
  /// One step of lifting and turning the car back upright.
  void rightingStep(RigidBody& body, float upright);

  Ref<VehicleController> vehicle_;
  float lyingTime_ = 0;      ///< s lying at rest so far
  bool righting_ = false;
  float rightingTime_ = 0;   ///< s since the righting began
  float liftFrom_ = 0;       ///< m, height of the centre of mass when it began
};

}  // namespace g51
