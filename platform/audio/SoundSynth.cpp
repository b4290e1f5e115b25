#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace g51 {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Scales the clip so its loudest sample sits at `peak`.
void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

// Adds a decaying tone starting at sample `at`. The partials turn and the envelope decays
// by one fixed step per sample (a rotation and a multiplication) instead of a sine and an
// exponential per sample: the music alone has hundreds of thousands of samples to fill at
// start-up.
void tone(std::vector<float>& out, size_t at, double hz, double seconds, double decayPerSecond, float gain,
          int rate, int harmonics = 1) {
  const size_t n = static_cast<size_t>(seconds * rate);
  const size_t attack = static_cast<size_t>(0.004 * rate) + 1;
  struct Partial {
    double sin = 0, cos = 1;        // the partial's phase now
    double stepSin = 0, stepCos = 1;  // one sample's turn
    double weight = 1;
  };
  std::vector<Partial> partials;
  for (int k = 1; k <= harmonics; k += 2) {  // odd harmonics: square-ish
    const double w = kTwoPi * hz * k / rate;
    partials.push_back({0, 1, std::sin(w), std::cos(w), 1.0 / k});
  }
  const double decayStep = std::exp(-decayPerSecond / rate);
  double decay = 1;
  for (size_t i = 0; i < n && at + i < out.size(); ++i) {
    double v = 0;
    for (Partial& p : partials) {
      v += p.sin * p.weight;
      const double s = p.sin * p.stepCos + p.cos * p.stepSin;
      p.cos = p.cos * p.stepCos - p.sin * p.stepSin;
      p.sin = s;
    }
    double env = decay * std::min(1.0, static_cast<double>(i) / static_cast<double>(attack));
    decay *= decayStep;
    // Fade the last few milliseconds so a note never ends in a click.
    const size_t left = n - i;
    if (left < attack * 2) env *= static_cast<double>(left) / static_cast<double>(attack * 2);
    out[at + i] += static_cast<float>(v * env * gain);
  }
}

}  // namespace

AudioClip SoundSynth::pickup(int rate) {
  AudioClip c{"pickup", rate, std::vector<float>(static_cast<size_t>(0.45 * rate), 0.0f)};
  tone(c.samples, 0, noteHz(88), 0.3, 9.0, 0.8f, rate);                                   // E6
  tone(c.samples, static_cast<size_t>(0.08 * rate), noteHz(95), 0.37, 7.0, 0.9f, rate);   // B6
  tone(c.samples, static_cast<size_t>(0.08 * rate), noteHz(107), 0.2, 14.0, 0.25f, rate); // sparkle
  normalise(c.samples, 0.8f);
  return c;
}

AudioClip SoundSynth::checkpoint(int rate) {
  AudioClip c{"checkpoint", rate, std::vector<float>(static_cast<size_t>(0.22 * rate), 0.0f)};
  tone(c.samples, 0, kBeepHz, 0.2, 4.0, 1.0f, rate, 5);
  normalise(c.samples, 0.7f);
  return c;
}

AudioClip SoundSynth::engine(int rate) {
  // Sixteen whole cycles, so the end runs straight into the start.
  const int cycles = 16;
  const size_t n = static_cast<size_t>(std::lround(cycles * rate / kEngineHz));
  const double hz = cycles * static_cast<double>(rate) / static_cast<double>(n);
  AudioClip c{"engine", rate, std::vector<float>(n, 0.0f)};
  // Nine partials and the firing beat, each turned by a fixed step per sample.
  struct Turn {
    double sin, cos, stepSin, stepCos;
    void next() {
      const double s = sin * stepCos + cos * stepSin;
      cos = cos * stepCos - sin * stepSin;
      sin = s;
    }
  };
  auto turn = [&](double cyclesPerSample, double phase) {
    const double w = kTwoPi * cyclesPerSample;
    return Turn{std::sin(phase), std::cos(phase), std::sin(w), std::cos(w)};
  };
  std::vector<Turn> partials;
  for (int k = 1; k <= 9; ++k) partials.push_back(turn(hz * k / rate, 0.3 * k));
  Turn beat = turn(hz * 0.5 / rate, 0);
  for (size_t i = 0; i < n; ++i) {
    double v = 0;
    for (int k = 1; k <= 9; ++k) {
      v += partials[static_cast<size_t>(k - 1)].sin / k;
      partials[static_cast<size_t>(k - 1)].next();
    }
    // Every other firing a little stronger: the lumpy beat of a four-cylinder idle.
    v *= 0.8 + 0.2 * beat.sin;
    beat.next();
    c.samples[i] = static_cast<float>(v);
  }
  normalise(c.samples, 0.6f);
  return c;
}

AudioClip SoundSynth::music(int rate) {
  const double beat = 60.0 / kMusicBpm;
  const size_t n = static_cast<size_t>(std::lround(kMusicBars * 4 * beat * rate));
  AudioClip c{"music", rate, std::vector<float>(n, 0.0f)};
  auto at = [&](double beats) { return static_cast<size_t>(std::lround(beats * beat * rate)); };
  // I - vi - IV - V in C: roots and chord tones (MIDI notes).
  const int roots[4] = {36, 33, 29, 31};
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  uint32_t noise = 0x51u;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const double b0 = bar * 4.0;
    for (int e = 0; e < 8; ++e) {  // bass in eighths, octave jumps on the off-beats
      int note = roots[bar] + ((e % 2) ? 12 : 0);
      tone(c.samples, at(b0 + e * 0.5), noteHz(note), beat * 0.45, 5.0, 0.5f, rate);
    }
    for (int s = 0; s < 16; ++s) {  // arpeggio in sixteenths, up and back down
      static constexpr int kPattern[4] = {0, 1, 2, 1};
      int note = chords[bar][kPattern[s % 4]] + 12;
      tone(c.samples, at(b0 + s * 0.25), noteHz(note), beat * 0.24, 12.0, 0.16f, rate, 3);
    }
    for (int q = 0; q < 4; ++q) {  // kick on every beat: a falling sine
      const size_t start = at(b0 + q), len = static_cast<size_t>(0.16 * rate);
      double phase = 0;
      for (size_t i = 0; i < len && start + i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTwoPi * (50.0 + 90.0 * std::exp(-t * 30.0)) / rate;
        c.samples[start + i] += static_cast<float>(std::sin(phase) * std::exp(-t * 18.0) * 0.7);
      }
      // Hats on the off-beats: a burst of our own pseudo-random noise.
      const size_t hat = at(b0 + q + 0.5), hlen = static_cast<size_t>(0.04 * rate);
      const double hatStep = std::exp(-90.0 / rate);
      double hatDecay = 1;
      for (size_t i = 0; i < hlen && hat + i < n; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        c.samples[hat + i] += static_cast<float>(white * hatDecay * 0.12);
        hatDecay *= hatStep;
      }
    }
  }
  normalise(c.samples, 0.7f);
  return c;
}

AudioClip SoundSynth::click(int rate) {
  AudioClip c{"click", rate, std::vector<float>(static_cast<size_t>(0.03 * rate), 0.0f)};
  tone(c.samples, 0, 2200.0, 0.03, 120.0, 1.0f, rate);
  normalise(c.samples, 0.5f);
  return c;
}

std::vector<AudioClip> SoundSynth::all(int rate) {
  return {pickup(rate), checkpoint(rate), engine(rate), music(rate), click(rate)};
}

}  // namespace g51
