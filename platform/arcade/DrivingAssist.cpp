#include "platform/arcade/DrivingAssist.h"

#include <cmath>

#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

void DrivingAssist::onStart() { vehicle_ = object().getComponent<VehicleController>(); }

void DrivingAssist::onEnable() {
  if (auto* v = object().getComponent<VehicleController>()) v->tractionControl = 1;
}

void DrivingAssist::onDisable() {
  if (auto* v = object().getComponent<VehicleController>()) v->tractionControl = 0;
}

bool DrivingAssist::surelyWithinSlipLimit(float side, float ahead) {
  // Nearly every step the car runs well inside the limit: comparing the tangent answers that
  // without an arctangent. The margin (0.1 %) dwarfs atan2's last-bit error, so a car near
  // the limit still takes the exact path and the catch acts exactly as before. Only limits
  // strictly between 0 and 80 degrees are filtered; NaN compares false and takes the exact path.
  if (maxSlipAngle != slipTangentOf_) {
    slipTangentOf_ = maxSlipAngle;
    slipTangent_ = maxSlipAngle > 0 && maxSlipAngle < 80 ? std::tan(maxSlipAngle * kDegToRad) * 0.999f : 0.0f;
  }
  return std::fabs(side) < ahead * slipTangent_;
}

void DrivingAssist::onPhysicsStep() {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  if (!vehicle_ || vehicle_->wheelsOnGround() == 0) return;
  RigidBody* body = vehicle_->body();
  if (!body || !body->inWorld() || body->isKinematic()) return;
  const float dt = runtime().time().fixedDeltaTime();
  const Quat rot = object().rotation();
  const Vec3 up = rot.up();

  // Anti-roll: pair the wheels across each axle (same z, opposite sides).
  const auto& wheels = vehicle_->wheels;
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (wheels[i].position.x >= 0) continue;
    for (size_t j = 0; j < wheels.size(); ++j) {
      if (wheels[j].position.x <= 0 || std::fabs(wheels[j].position.z - wheels[i].position.z) > 0.05f) continue;
      const WheelState &l = vehicle_->wheelState(i), &r = vehicle_->wheelState(j);
      float f = antiRollStiffness * (l.compression - r.compression);
      if (l.grounded && r.grounded) body->addForcesAtPositions(up * f, l.contactPoint, up * -f, r.contactPoint);
      else if (l.grounded) body->addForceAtPosition(up * f, l.contactPoint);
      else if (r.grounded) body->addForceAtPosition(up * -f, r.contactPoint);
    }
  }

  // Stability: the yaw rate a rolling car gets from its steering, and no more.
  const Quat toCar = rot.inverse();
  Vec3 w = toCar * body->angularVelocity();  // car frame: x pitch, y yaw, z roll
  const float forward = vehicle_->forwardSpeed();
  float wheelbase = 2.5f;
  if (wheels.size() >= 2) {
    float zmin = wheels[0].position.z, zmax = zmin;
    for (const auto& ws : wheels) {
      zmin = std::min(zmin, ws.position.z);
      zmax = std::max(zmax, ws.position.z);
    }
    wheelbase = std::max(zmax - zmin, 0.5f);
  }
  float steer = vehicle_->wheelState(0).steerAngle * kDegToRad;
  float expected = steer != 0 ? forward * std::tan(steer) / wheelbase : 0.0f;
  // No tyre can turn the car faster than its grip bends the path: about 1.2 g sideways.
  float gripRate = 1.2f * vehicle_->gravity() / std::max(std::fabs(forward), 1.0f);
  expected = clampf(expected, -gripRate, gripRate);
  Vec3 correction;
  if (vehicle_->handbrakeInput() < 0.1f && std::fabs(forward) > 3) {
    float excess = w.y - expected;
    if (std::fabs(excess) > yawAllowance) {
      float over = excess - std::copysign(yawAllowance, excess);
      correction.y = -over * yawDamping;
    }
  }
  // Drift catch: past maxSlipAngle the nose is turned back toward the motion, so a handbrake
  // turn becomes a drift instead of a spin.
  {
    Vec3 v = toCar * body->velocity();
    if (v.z > 5) {
      float slip = surelyWithinSlipLimit(v.x, v.z) ? 0.0f : std::atan2(v.x, v.z);  // rad, positive: to the right
      float limit = maxSlipAngle * kDegToRad;
      if (std::fabs(slip) > limit) {
        float excess = slip - std::copysign(limit, slip);
        correction.y += excess * slipCorrection;
        if (w.y * excess < 0) correction.y -= w.y * 2.0f;  // and stop it turning further away
      }
    }
  }
  correction.x = -w.x * tiltDamping;
  correction.z = -w.z * tiltDamping;
  // Angular accelerations in rad/s^2; never more than removes the rate in one step.
  float limit = 1.0f / dt;
  correction.x = clampf(correction.x, -std::fabs(w.x) * limit, std::fabs(w.x) * limit);
  correction.z = clampf(correction.z, -std::fabs(w.z) * limit, std::fabs(w.z) * limit);
  body->addTorque(rot * correction, ForceMode::Acceleration);
}

}  // namespace g51
