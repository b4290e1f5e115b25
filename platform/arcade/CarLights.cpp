/*
 * Derives the braking state every frame and colours the lamps from it and from a clock wrapped to
 * the beacon's period.
 */
#include "platform/arcade/CarLights.h"

#include <cmath>

#include "platform/arcade/VehicleController.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"

namespace g51 {

void CarLights::onStart() {
  vc_ = object().getComponent<VehicleController>();
  if (tailLights) tailLights->color = kTailDim;
}

void CarLights::onUpdate() {
  braking_ = vc_ && vc_->brakeInput() > brakeThreshold && !vc_->reversing();
  if (tailLights) tailLights->color = braking_ ? kTailBraking : kTailDim;
  if (beacon) {
    const float dt = runtime().time().deltaTime();
    // With a period of 0.5 s, beaconA shows for the first 0.25 s. A period of zero wraps at 1 s
    // instead, as fmod by zero gives NaN.
    if (dt > 0) clock_ = std::fmod(clock_ + dt, beaconPeriod > 0 ? beaconPeriod : 1.0f);
    beacon->color = clock_ < beaconPeriod * 0.5f ? beaconA : beaconB;
  }
}

}  // namespace g51
