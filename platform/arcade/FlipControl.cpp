#include "platform/arcade/FlipControl.h"

#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

void FlipControl::onStart() { vehicle_ = object().getComponent<VehicleController>(); }

void FlipControl::onPhysicsStep() {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  if (!vehicle_) return;
  RigidBody* body = vehicle_->body();
  if (!body || !body->inWorld() || body->isKinematic()) return;
  const float dt = runtime().time().fixedDeltaTime();
  const Quat rot = object().rotation();
  const Vec3 worldUp = ArcadeSettings::worldUp();
  const Vec3 w = rot.inverse() * body->angularVelocity();  // car frame
  Vec3 accel;  // rad/s^2, car frame

  // A short hop over a bump is not a jump: help only after a moment in the air.
  if (vehicle_->airborne() && vehicle_->airTime() > 0.15f) {
    accel.x += vehicle_->pitchInput() * flipPower.x;
    accel.y += vehicle_->yawInput() * flipPower.y;
    accel.z += vehicle_->steeringInput() * flipPower.z;
    const Vec3 k = rotationCorrection;
    if (k.x > 0 || k.y > 0 || k.z > 0) {
      // Nose up means forward.y > 0; a positive turn about x lowers the nose.
      float pitchError = std::asin(clampf(rot.forward().dot(worldUp), -1, 1));
      float rollError = std::asin(clampf(rot.right().dot(worldUp), -1, 1));
      accel.x += k.x * pitchError - 2 * std::sqrt(std::max(k.x, 0.0f)) * w.x;
      accel.y += -k.y * w.y;
      accel.z += -k.z * rollError - 2 * std::sqrt(std::max(k.z, 0.0f)) * w.z;
    }
  }

  // Righting a car on its side or roof.
  const float upright = rot.up().dot(worldUp);
  if (stopFlip && !righting_) {
    bool stuck = upright < 0.5f && vehicle_->wheelsOnGround() <= 1 && body->velocity().length() < 3;
    lyingTime_ = stuck ? lyingTime_ + dt : 0;
    if (lyingTime_ >= rightingDelay) righting_ = true;
  }
  if (righting_) {
    if (upright > 0.9f || !stopFlip) {
      righting_ = false;
      lyingTime_ = 0;
    } else {
      // Lift a little and turn about the axis that brings the roof up, braking the turn as
      // it arrives so it lands on its wheels instead of rolling over again.
      Vec3 axis = rot.up().cross(worldUp);
      if (axis.lengthSquared() < 1e-4f) axis = rot.forward();  // exactly on the roof: roll over
      axis = rot.inverse() * axis.normalized();
      float strength = rightingRate * (upright < 0.2f ? 1.0f : 0.6f);
      accel += axis * strength - w * 2.5f;
      float weight = body->mass * vehicle_->gravity();
      body->addForce(worldUp * (weight * (upright < 0.3f ? 0.85f : 0.4f)));
    }
  }
  if (accel.lengthSquared() > 0) body->addTorque(rot * accel, ForceMode::Acceleration);
}

}  // namespace g51
