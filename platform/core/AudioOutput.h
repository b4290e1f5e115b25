#pragma once
// What the frame loop asks of the sound output. The mixer itself (platform/audio/AudioMixer.h)
// sits above core and derives from this, so the runtime drives it without including it.

namespace g51 {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Once a frame, after the updates: the backend re-reads volume, pitch and mute of the
  /// sources it is playing (a source stops before it is disabled or removed, so the
  /// pointers a backend holds between play and stop stay valid).
  virtual void sync() {}
  /// Silences everything while the app is in the background.
  virtual void setPaused(bool paused) { (void)paused; }
};

}  // namespace g51
