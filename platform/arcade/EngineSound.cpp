#include "platform/arcade/EngineSound.h"

#include <algorithm>

#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void EngineSound::onStart() {
  engine_ = object().getComponent<VehicleEngine>();
  vehicle_ = object().getComponent<VehicleController>();
  volume_ = idleVolume;
}

void EngineSound::onUpdate() {
  if (!source || source->destroyed() || !engine_) return;
  const float throttle = vehicle_ ? vehicle_->throttleInput() : 0.0f;
  const float target = clamp01(idleVolume + (fullThrottleVolume - idleVolume) * throttle);
  // Smoothed, so tapping the pedal swells the note instead of clicking it on and off.
  const float step = std::max(0.0f, volumeRate) * runtime().time().deltaTime();
  volume_ = volume_ < target ? std::min(target, volume_ + step) : std::max(target, volume_ - step);
  source->pitch = engine_->targetPitch();
  source->volume = clamp01(volume_);
  source->mute = runtime().time().timeScale() <= 0;
  // Also after the car was switched off and on again: its source stopped with it.
  if (!source->isPlaying() && source->isActiveAndEnabled()) source->play();
}

}  // namespace g51
