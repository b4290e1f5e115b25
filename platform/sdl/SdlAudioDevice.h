#pragma once
// Sound out of the SDL audio device: the software mixer with the synthesised clips,
// topped up once a frame (on sync) into SDL's queue from the main thread, so no audio
// callback thread ever touches the game's state.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoftwareMixer.h"

namespace g51 {

class SdlAudioDevice : public AudioMixer {
 public:
  /// How much sound is kept queued ahead of the speaker, seconds: enough to ride out a
  /// slow frame, little enough that a pickup sounds when it happens.
  static constexpr double kQueueAheadSeconds = 0.08;

  /// Opens the default output with the game's clips; null (and `error` set) when there is
  /// no audio device, in which case the game runs silent.
  static std::unique_ptr<SdlAudioDevice> open(std::string* error = nullptr);
  ~SdlAudioDevice() override;

  void play(const AudioSource& source) override { mixer_.play(source); }
  void stop(const AudioSource& source) override { mixer_.stop(source); }
  void sync() override;
  void setPaused(bool paused) override;
  void setMasterVolume(float volume) override { mixer_.setMasterVolume(volume); }
  SoftwareMixer& mixer() { return mixer_; }

 private:
  SdlAudioDevice(SDL_AudioDeviceID device, int rate);
  SDL_AudioDeviceID device_;
  SoftwareMixer mixer_;
  std::vector<float> scratch_;
};

}  // namespace g51
