#include "platform/vehicle_sim/SimWheelVisuals.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LiveRef.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quat.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

void SimWheelVisuals::onEnable() {
  if (!vehicle && attached()) vehicle = object().getComponentInParent<SimVehicle>();
  lastTime_ = -1;
}

float SimWheelVisuals::spinAngle(int wheel) const {
  return wheel >= 0 && wheel < 4 ? spinDeg_[static_cast<size_t>(wheel)] : 0.0f;
}

void SimWheelVisuals::onLateUpdate() {
  if (!isLive(vehicle) || !vehicle->initialized()) return;
  const SimVehicle& v = *vehicle;
  const SimVehicleModel& model = v.model();
  const SuspensionSettings& travel = model.settings().suspension;
  const double now = v.simulationTime();
  // A new run of the simulation (time went back) starts from here.
  const double dt = lastTime_ < 0 || now < lastTime_ ? 0 : now - lastTime_;
  lastTime_ = now;
  const bool onSprings = v.carriedByPhysics();
  const float steerDeg = static_cast<float>(model.steerAngle()) * kRadToDeg;
  for (int w = 0; w < 4; ++w) {
    const size_t i = static_cast<size_t>(w);
    spinDeg_[i] = std::fmod(spinDeg_[i] + static_cast<float>(model.wheelSpeed(w) * dt) * kRadToDeg, 360.0f);
    if (spinDeg_[i] < 0) spinDeg_[i] += 360.0f;
    SceneObject* wheel = wheels[i];
    if (!isLive(wheel)) continue;
    Vec3 at = v.chassis().wheelRestPosition(w);
    // The wheel sits where the suspension ray found it: `compression` above its resting
    // point, within the travel the arch allows (beyond it the bump stop carries the body).
    if (onSprings)
      at.y += static_cast<float>(std::clamp(v.chassis().contact(w).compression, -travel.travelDown, travel.travelUp));
    wheel->setLocalPosition(at);
    wheel->setLocalRotation(Quat::euler(spinDeg_[i], w < 2 ? steerDeg : 0.0f, 0));
  }
}

}  // namespace g51
