#pragma once
// Every sound of the game, made by our own code at start-up: no sound files ship.
// Each clip is deterministic (the same samples every run) and peaks below full scale.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace g51 {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;
  /// Engine note's fundamental at pitch 1, Hz; the loop holds whole cycles of it.
  static constexpr double kEngineHz = 60.0;
  /// Tempo of the music loop, beats per minute, and its length in 4/4 bars.
  static constexpr double kMusicBpm = 120.0;
  static constexpr int kMusicBars = 4;
  /// The checkpoint beep's pitch, Hz.
  static constexpr double kBeepHz = 880.0;

  /// Two bright rising notes: a star picked up.
  static AudioClip pickup(int sampleRate = kSampleRate);
  /// A short square-ish beep: a checkpoint reached.
  static AudioClip checkpoint(int sampleRate = kSampleRate);
  /// A seamless loop of a buzzing engine note; played faster for higher revs.
  static AudioClip engine(int sampleRate = kSampleRate);
  /// A cheerful four-bar loop (bass, arpeggio, kick and hats) that repeats seamlessly.
  static AudioClip music(int sampleRate = kSampleRate);
  /// A soft tick for buttons.
  static AudioClip click(int sampleRate = kSampleRate);
  /// All of the above, named "pickup", "checkpoint", "engine", "music", "click".
  static std::vector<AudioClip> all(int sampleRate = kSampleRate);
};

}  // namespace g51
