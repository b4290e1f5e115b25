#include "platform/vehicle_sim/SimVehicle.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

SimVehicle::SimVehicle() = default;
SimVehicle::~SimVehicle() = default;

void SimVehicle::markVehicleChannelPublished() {
  auto ch = bus_.channel(VehicleStateBus::kVehicleChannel);
  published_.assign(ch.begin(), ch.end());
}

bool SimVehicle::vehicleChannelAsPublished() const {
  auto ch = bus_.channel(VehicleStateBus::kVehicleChannel);
  if (published_.empty()) {
    for (int32_t v : ch)
      if (v != 0) return false;
    return true;
  }
  return std::equal(ch.begin(), ch.end(), published_.begin(), published_.end());
}

RigidBody* SimVehicle::rigidBody() const { return attached() ? object().getComponent<RigidBody>() : nullptr; }

}  // namespace g51
