#pragma once
// The engine note of a drivable car, on its root: plays a looping clip ("engine") whose
// pitch follows the engine's target pitch every frame (0.5 at idle up to 2 at the
// limiter) and whose volume rises a little with the throttle. It is always on: the game's
// sound setting switches only the music. While game time stands still (the game paused
// or the time trial over) the note is muted, so a frozen car does not drone on.
#include "platform/core/Component.h"

namespace g51 {

class AudioSource;
class VehicleController;
class VehicleEngine;

class EngineSound : public Component {
 public:
  static constexpr const char* kClassName = "EngineSound";
  const char* className() const override { return kClassName; }

  Ref<AudioSource> source;  ///< the looping note; set by the car builder
  float idleVolume = 0.25f;       ///< 0..1, throttle released
  float fullThrottleVolume = 0.4f;  ///< 0..1, throttle held down
  float volumeRate = 2.0f;        ///< volume change per second toward the throttle's

  void onStart() override;
  void onUpdate() override;

 private:
  Ref<VehicleEngine> engine_;
  Ref<VehicleController> vehicle_;
  float volume_ = 0;
};

}  // namespace g51
