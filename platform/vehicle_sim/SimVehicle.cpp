#include "platform/vehicle_sim/SimVehicle.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

SimVehicle::SimVehicle() = default;
SimVehicle::~SimVehicle() = default;

RigidBody* SimVehicle::rigidBody() const { return attached() ? object().getComponent<RigidBody>() : nullptr; }

}  // namespace g51
