#pragma once
// Mixes the playing AudioSources into interleaved stereo float samples. It runs on the
// main thread only: the device backend asks it for samples once a frame and queues
// them, so no lock is needed. Each source plays its clip at pitch x the clip's rate,
// scaled by its volume (0 when muted) and the master volume.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace g51 {

class SoftwareMixer : public AudioMixer {
 public:
  explicit SoftwareMixer(int outputRate = 44100) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

  void addClip(AudioClip clip);
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void sync() override;
  void setPaused(bool paused) override { paused_ = paused; }
  void setMasterVolume(float volume) override;

  /// Writes `frames` stereo frames (2 floats each) and advances every voice; silence
  /// while paused. Samples are clamped to -1..1.
  void mix(float* out, size_t frames);
  size_t voiceCount() const { return voices_.size(); }
  bool paused() const { return paused_; }
  int outputRate() const { return outputRate_; }

 private:
  struct Voice {
    const AudioSource* source;
    const AudioClip* clip;
    double position = 0;  ///< in clip samples
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  void read(Voice& v);

  int outputRate_;
  std::unordered_map<std::string, AudioClip> clips_;
  std::vector<Voice> voices_;
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace g51
