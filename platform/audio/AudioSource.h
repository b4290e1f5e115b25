#pragma once
// A sound emitter: a named clip with volume, pitch and loop settings.
#include <string>

#include "platform/core/Component.h"

namespace g51 {

class AudioSource : public Component {
 public:
  static constexpr const char* kClassName = "AudioSource";
  const char* className() const override { return kClassName; }

  std::string clip;       ///< clip name known to the mixer ("pickup", "engine", "music")
  float volume = 1.0f;    ///< 0..1
  float pitch = 1.0f;     ///< playback rate, 1 = as recorded
  bool loop = false;
  bool mute = false;
  bool playOnStart = false;

  /// Plays the clip from the start.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }

  void onStart() override;
  void onDisable() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<AudioSource>(*this); }

 private:
  bool playing_ = false;
};

}  // namespace g51
