#include "platform/vehicle_sim/SimVehicleReset.h"

#include "platform/core/SceneObject.h"

namespace g51 {

void SimVehicleReset::resetVehicle() {
  if (!attached()) return;
  SceneObject& o = object();
  Vec3 e = o.eulerAngles();
  o.setPosition(o.position() + Vec3{0, heightIncrement, 0});
  o.setEulerAngles({0, e.y, 0});
}

}  // namespace g51
