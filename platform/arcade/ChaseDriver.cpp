/*
 * Runs once per physics step: it gathers the state of the car and its target into a Situation,
 * lets ChaseLogic decide, and writes the answer to the VehicleController. Without a controller it
 * does nothing.
 */
#include "platform/arcade/ChaseDriver.h"

#include "platform/arcade/ChaseRoute.h"
#include "platform/arcade/TopSpeed.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

void ChaseDriver::onStart() {
  vehicle_ = object().getComponent<VehicleController>();
  // The AI backs up with the brake, whatever the transmission.
  if (vehicle_) vehicle_->brakeReverses = true;
}

// Looks the top speed up only when the target changes, so retuning the same target later is not
// noticed. A target without a VehicleController gives 0, which ChaseLogic takes as no limit.
void ChaseDriver::readTarget() {
  if (readFrom_.get() == target.get()) return;
  readFrom_ = target;
  const auto* car = target->getComponent<VehicleController>();
  targetTop_ = car ? TopSpeed::of(*car) : 0;
}

void ChaseDriver::onPhysicsStep() {
  if (!vehicle_) return;
  VehicleController& v = *vehicle_;
  ChaseLogic::Controls c;
  if (!target || target->destroyed()) {
    c = ChaseLogic::standStill(v.forwardSpeed());
  } else {
    readTarget();
    ChaseLogic::Situation s;
    const Quat rot = object().rotation();
    s.position = object().position();
    s.forward = rot.forward();
    s.right = rot.right();
    s.forwardSpeed = v.forwardSpeed();
    s.grounded = v.wheelsOnGround() > 0;
    const VehicleEngine* e = v.engine();
    s.canBoost = e && e->maxBoost > 0;
    s.target = target->position();
    // Without a body the speed stays 0, and ChaseLogic then counts the target as moving at
    // approachSpeed.
    if (const auto* body = target->getComponent<RigidBody>()) s.targetSpeed = body->velocity().length();
    s.targetTopSpeed = targetTop_;
    s.route = route.get();
    s.dt = runtime().time().fixedDeltaTime();
    c = logic.decide(s);
  }
  v.setThrottleInput(c.throttle);
  v.setBrakeInput(c.brake);
  v.setSteeringInput(c.steering);
  v.setHandbrakeInput(c.handbrake);
  v.boost = c.boost;
  // Acceleration mode ignores mass, so a push of 4 speeds up a 1400 kg and a 1900 kg car alike.
  if (c.push > 0)
    if (RigidBody* body = v.body()) body->addForce(object().rotation().forward() * c.push, ForceMode::Acceleration);
}

}  // namespace g51
