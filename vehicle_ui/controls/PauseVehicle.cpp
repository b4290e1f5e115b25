#include "vehicle_ui/controls/PauseVehicle.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/core/LiveRef.h"

namespace g51 {

SimVehicle* PauseVehicle::vehicle() const {
  if (!attached()) return nullptr;
  SimVehicle* v = object().getComponentInParent<SimVehicle>();
  return isLive(v) ? v : nullptr;
}

void PauseVehicle::onUpdate() {
  // Only the request changes here; the freeze waits for the physics step, so two presses
  // between two steps cancel out.
  if (runtime().input().keyDown(key)) pause = !pause;
}

void PauseVehicle::onPhysicsStep() {
  SimVehicle* v = vehicle();
  // Before initialization a request is neither applied nor dropped: it waits.
  if (!v || !v->initialized()) return;
  RigidBody* body = v->rigidBody();
  if (!isLive(body)) body = nullptr;  // a vehicle off the physics world still pauses
  if (pause) {
    if (m_pausedState) return;
    if (body) {
      m_velocity = body->velocity();
      m_angularVelocity = body->angularVelocity();
    }
    m_pausedState = true;
    if (body) body->setKinematic(true);
    v->setPaused(true);
  } else if (m_pausedState) {
    // Release first, then restore: switching kinematic off leaves the body at rest.
    if (body) body->setKinematic(false);
    v->setPaused(false);
    if (body) {
      body->setVelocity(m_velocity);
      body->setAngularVelocity(m_angularVelocity);
    }
    m_pausedState = false;
  }
}

}  // namespace g51
