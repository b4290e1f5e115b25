/*
 * Passes play and stop requests to the runtime's mixer and keeps playing_ as the request state: a
 * one-shot that runs out leaves it true until stop().
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"

namespace g51 {

void AudioSource::play() {
  if (!attached()) return;
  playing_ = true;
  runtime().audio().play(*this);
}

void AudioSource::stop() {
  // A source that was never started sends no stop request when it is disabled.
  if (!attached() || !playing_) return;
  playing_ = false;
  runtime().audio().stop(*this);
}

void AudioSource::onStart() {
  if (playOnStart) play();
}

void AudioSource::onDisable() { stop(); }

void NullAudioMixer::play(const AudioSource& s) { records_.push_back({s.clip, s.volume, s.pitch, s.loop, false}); }
void NullAudioMixer::stop(const AudioSource& s) { records_.push_back({s.clip, s.volume, s.pitch, s.loop, true}); }
int NullAudioMixer::playCount(const std::string& clip) const {
  int n = 0;
  // Stop requests share the list, so they are skipped.
  for (auto& r : records_)
    if (!r.stop && r.clip == clip) ++n;
  return n;
}

}  // namespace g51
