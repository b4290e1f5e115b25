#include "platform/vehicle_sim/SimVehicleReset.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Quat.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

void SimVehicleReset::resetVehicle() {
  if (!attached()) return;
  SceneObject& o = object();
  const float height = heightIncrement > 0 ? heightIncrement : 0.0f;
  const Vec3 e = o.eulerAngles();
  const Vec3 position = o.position() + Vec3{0, height, 0};
  const Quat upright = Quat::euler(0, e.y, 0);
  if (SimVehicle* vehicle = o.getComponent<SimVehicle>(); vehicle && vehicle->initialized()) {
    // A car the physics world carries falls back onto its springs by itself; the model only
    // stops its wheels. Without the world, the model's own body is lifted.
    const bool physics = vehicle->carriedByPhysics();
    vehicle->model().liftAndRight(physics ? 0.0 : height);
    if (physics) vehicle->bodyReset();
  }
  o.setPosition(position);
  o.setRotation(upright);
  if (RigidBody* body = o.getComponent<RigidBody>()) {
    body->teleport(position, upright);
    body->setVelocity({});
    body->setAngularVelocity({});
  }
}

}  // namespace g51
