/*
 * Mixes clips by keeping one voice per playing source. play() adds the voice, sync() copies the
 * source's current settings into it, and mix() advances it and drops it once a one-shot has run
 * out. Voices hold plain pointers, so a source must be stopped before it is destroyed.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace g51 {

void SoftwareMixer::addClip(AudioClip clip) {
  std::string name = clip.name;
  // Voices point at clips: replacing a clip that is playing must not leave them dangling.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip->name == name; }),
                voices_.end());
  // Pointers to other clips survive this insertion, because unordered_map never moves its
  // elements.
  clips_[name] = std::move(clip);
}

void SoftwareMixer::read(Voice& v) {
  v.volume = v.source->mute ? 0.0f : std::clamp(v.source->volume, 0.0f, 1.0f);
  // A pitch of 0 or below would stall or run backwards; 0.05 is as deep as a note goes.
  v.pitch = std::isfinite(v.source->pitch) ? std::clamp(v.source->pitch, 0.05f, 8.0f) : 1.0f;
  v.loop = v.source->loop;
}

void SoftwareMixer::play(const AudioSource& source) {
  auto clip = clips_.find(source.clip);
  // Stopping comes before the clip check, so asking for an unknown or empty clip still silences
  // the source.
  stop(source);
  if (clip == clips_.end() || clip->second.samples.empty()) return;
  Voice v{&source, &clip->second};
  read(v);
  voices_.push_back(v);
}

void SoftwareMixer::stop(const AudioSource& source) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; }),
                voices_.end());
}

void SoftwareMixer::sync() {
  for (Voice& v : voices_) read(v);
}

void SoftwareMixer::setMasterVolume(float volume) {
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void SoftwareMixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  // Returning before the voices advance lets them resume where they paused.
  if (paused_) return;
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double len = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz output steps by 1.
    const double step = v.pitch * v.clip->sampleRate / outputRate_;
    const float gain = v.volume * master_;
    for (size_t f = 0; f < frames; ++f) {
      if (v.position >= len) {
        if (!v.loop) break;
        // Keeps the overshoot so the loop stays in time: position 100.5 in a 100-sample clip
        // becomes 0.5.
        v.position = std::fmod(v.position, len);
      }
      // Linear interpolation; a loop reads across its seam, a one-shot fades to zero.
      const size_t i = static_cast<size_t>(v.position);
      const double frac = v.position - static_cast<double>(i);
      const float a = s[i];
      const float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      const float x = static_cast<float>(a + (b - a) * frac) * gain;
      out[f * 2] += x;
      out[f * 2 + 1] += x;
      v.position += step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples.size()); }),
                voices_.end());
  // Clamped only after all voices are summed: 0.8 and 0.7 together give 1.5, cut to 1.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace g51
