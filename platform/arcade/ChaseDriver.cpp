#include "platform/arcade/ChaseDriver.h"

#include <cmath>

#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void ChaseDriver::onStart() {
  vehicle_ = object().getComponent<VehicleController>();
  // The AI backs up with the brake, whatever the transmission.
  if (vehicle_) vehicle_->brakeReverses = true;
}

void ChaseDriver::onPhysicsStep() {
  if (!vehicle_) return;
  VehicleController& v = *vehicle_;
  v.boost = false;
  if (!target || target->destroyed()) {
    v.setThrottleInput(0);
    v.setBrakeInput(v.forwardSpeed() > 0.5f ? 1.0f : 0.0f);
    v.setSteeringInput(0);
    v.setHandbrakeInput(0);
    return;
  }
  const float dt = runtime().time().fixedDeltaTime();
  Vec3 local = object().inverseTransformDirection(target->position() - object().position());
  float dist = std::sqrt(local.x * local.x + local.z * local.z);
  float bearing = std::atan2(local.x, local.z) * kRadToDeg;  // deg, right positive
  float steer = clampf(bearing / fullLockAngle, -1, 1);
  const float forward = v.forwardSpeed();

  if (backOut_ > 0) {
    backOut_ -= dt;
    if (backOut_ <= 0) detour_ = detourTime;
    v.setThrottleInput(0);
    v.setBrakeInput(1);  // brake-reverses: drives backward
    v.setSteeringInput(backOutSteer_);
    v.setHandbrakeInput(0);
    return;
  }
  if (detour_ > 0) {
    // Round the obstacle on the side the reversing swung the nose to.
    detour_ -= dt;
    v.setThrottleInput(0.8f);
    v.setBrakeInput(0);
    v.setSteeringInput(-backOutSteer_);
    v.setHandbrakeInput(0);
    return;
  }

  float throttle = 1.0f;
  float brake = 0, handbrake = 0;
  const float turn = std::fabs(bearing);
  if (turn > 100 && dist < 25) {
    // Target close behind: a reversing turn swings the nose round fastest.
    throttle = 0;
    brake = 1;
    steer = -steer;
  } else if (turn > 45 && forward > 12) {
    throttle = 0.4f;
    handbrake = turn > 70 ? 1.0f : 0.0f;
  }
  if (dist < 6 && turn < 30) throttle = 0.7f;  // caught up: keep pushing, no wild lunge
  v.setThrottleInput(throttle);
  v.setBrakeInput(brake);
  v.setSteeringInput(steer);
  v.setHandbrakeInput(handbrake);
  VehicleEngine* e = v.engine();
  v.boost = e && e->maxBoost > 0 && dist > boostDistance && turn < 15;

  // Stuck: trying to go and not moving.
  bool trying = (throttle > 0.5f || brake > 0.5f) && v.wheelsOnGround() > 0;
  stuck_ = (trying && std::fabs(forward) < stuckSpeed) ? stuck_ + dt : 0;
  if (stuck_ >= stuckTime) {
    stuck_ = 0;
    backOut_ = backOutTime;
    backOutSteer_ = steer >= 0 ? -1.0f : 1.0f;  // back out turning away, then come round
  }
}

}  // namespace g51
