#include "platform/arcade/FlipControl.h"

#include <algorithm>
#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

constexpr float kLyingUpright = 0.5f;    ///< up·worldUp below this: on its side or roof
constexpr float kLeaningUpright = 0.8f;  ///< below this and off some wheels: leaning on its edge
constexpr float kLyingSpeed = 3.0f;      ///< m/s, slower than this counts as at rest
constexpr float kLyingSpin = 2.0f;       ///< rad/s, turning slower than this too
constexpr float kReleaseAngle = 0.1f;    ///< rad from upright where it is let down
constexpr float kReleaseSpin = 0.5f;     ///< rad/s, and turning no faster than this
constexpr float kLiftSpeed = 2.0f;       ///< m/s, the fastest it rises
constexpr float kLiftGain = 4.0f;        ///< 1/s, rise speed per metre still to rise
constexpr float kTurnGain = 3.0f;        ///< 1/s, turn speed per radian still to turn
constexpr float kServoRate = 8.0f;       ///< 1/s, how quickly velocities follow their targets
constexpr float kTurnFromRisen = 0.3f;   ///< of the lift: risen this far before it turns

}  // namespace

void FlipControl::onStart() { vehicle_ = object().getComponent<VehicleController>(); }

void FlipControl::onPhysicsStep() {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  if (!vehicle_) return;
  RigidBody* body = vehicle_->body();
  if (!body || !body->inWorld() || body->isKinematic()) return;
  const float dt = runtime().time().fixedDeltaTime();
  const Quat rot = object().rotation();
  const float upright = rot.up().dot(ArcadeSettings::worldUp());

  // Come to rest on its side or roof, or leaning on an edge of the body with wheels off the
  // ground. On its side the lower pair of wheels may or may not reach the ground by a hair, so
  // past kLyingUpright the wheels are not asked at all: a hair must not decide whether it is
  // helped.
  if (stopFlip && !righting_) {
    const bool tipped = upright < kLyingUpright || (upright < kLeaningUpright && vehicle_->wheelsOnGround() < 4);
    const bool lying = tipped && body->velocity().length() < kLyingSpeed &&
                       body->angularVelocity().length() < kLyingSpin;
    lyingTime_ = lying ? lyingTime_ + dt : 0;
    if (lyingTime_ >= rightingDelay) {
      righting_ = true;
      rightingTime_ = 0;
      liftFrom_ = body->worldCenterOfMass().y;
    }
  }
  if (righting_) {
    rightingTime_ += dt;
    const float angle = std::acos(clampf(upright, -1, 1));
    const bool arrived = angle < kReleaseAngle && body->angularVelocity().length() < kReleaseSpin;
    if (!stopFlip || arrived || rightingTime_ > rightingTimeout) {
      righting_ = false;  // let down: it falls the lift's height onto its wheels
      lyingTime_ = 0;
    } else {
      rightingStep(*body, upright);
      return;  // no air help while it is held: the car is off the ground only because of it
    }
  }

  const Vec3 accel = airAcceleration(rot.inverse() * body->angularVelocity());
  if (accel.lengthSquared() > 0) body->addTorque(rot * accel, ForceMode::Acceleration);
}

Vec3 FlipControl::airAcceleration(const Vec3& w) const {
  Vec3 accel;
  // A short hop over a bump is not a jump: help only after a moment in the air.
  if (!vehicle_->airborne() || vehicle_->airTime() <= 0.15f) return accel;
  accel.x += vehicle_->pitchInput() * flipPower.x;
  accel.y += vehicle_->yawInput() * flipPower.y;
  accel.z += vehicle_->steeringInput() * flipPower.z;
  const Vec3 k = rotationCorrection;
  if (k.x > 0 || k.y > 0 || k.z > 0) {
    const Quat rot = object().rotation();
    const Vec3 worldUp = ArcadeSettings::worldUp();
    // Nose up means forward.y > 0; a positive turn about x lowers the nose.
    float pitchError = std::asin(clampf(rot.forward().dot(worldUp), -1, 1));
    float rollError = std::asin(clampf(rot.right().dot(worldUp), -1, 1));
    accel.x += k.x * pitchError - 2 * std::sqrt(std::max(k.x, 0.0f)) * w.x;
    accel.y += -k.y * w.y;
    accel.z += -k.z * rollError - 2 * std::sqrt(std::max(k.z, 0.0f)) * w.z;
  }
  return accel;
}

void FlipControl::rightingStep(RigidBody& body, float upright) {
  const Vec3 worldUp = ArcadeSettings::worldUp();
  const Quat rot = object().rotation();

  // Rise to the lift height and hover there: gravity held off, the vertical speed steered to
  // what is still to rise, the sideways drift stopped.
  const float risen = body.worldCenterOfMass().y - liftFrom_;
  const float riseSpeed = clampf((rightingLift - risen) * kLiftGain, -kLiftSpeed, kLiftSpeed);
  const Vec3 v = body.velocity();
  const Vec3 lift = worldUp * vehicle_->gravity() + (worldUp * riseSpeed - v) * kServoRate;
  body.addForce(lift, ForceMode::Acceleration);

  // Turn about the axis that brings the roof up, at a speed that shrinks as it arrives, so it
  // stops upright instead of swinging past. Only once clear of the ground: turned while it
  // still lies there it would roll on its edge.
  Vec3 axis = rot.up().cross(worldUp);
  const float axisLength = axis.length();
  axis = axisLength > 1e-3f ? axis / axisLength : rot.forward();  // flat on its roof: roll over
  const float angle = std::acos(clampf(upright, -1, 1));
  const float turnSpeed = risen >= kTurnFromRisen * rightingLift ? std::min(rightingSpeed, angle * kTurnGain) : 0;
  Vec3 turn = (axis * turnSpeed - body.angularVelocity()) * kServoRate;
  const float turnLength = turn.length();
  if (turnLength > rightingRate) turn = turn * (rightingRate / turnLength);
  body.addTorque(turn, ForceMode::Acceleration);
}

}  // namespace g51
