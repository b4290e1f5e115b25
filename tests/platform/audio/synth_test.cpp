#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/audio/SoundSynth.h"

namespace g51 {
namespace {

// Upward zero crossings per second: the fundamental of a clean periodic tone.
double crossingsHz(const std::vector<float>& s, size_t from, size_t to, int rate) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

TEST(SoundSynth, EveryClipIsFiniteAudibleAndBelowFullScale) {
  for (const AudioClip& c : SoundSynth::all()) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.samples.empty());
    float peak = 0;
    double energy = 0;
    for (float v : c.samples) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 0.81f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(energy / static_cast<double>(c.samples.size()), 1e-3);
  }
  // The same samples every time: nothing random or time-based goes in.
  EXPECT_EQ(SoundSynth::music().samples, SoundSynth::music().samples);
}

TEST(SoundSynth, ClipsHaveTheirLengthsAndPitches) {
  AudioClip beep = SoundSynth::checkpoint();
  EXPECT_NEAR(crossingsHz(beep.samples, 0, beep.samples.size() / 2, beep.sampleRate), SoundSynth::kBeepHz, 15.0);
  AudioClip music = SoundSynth::music();
  EXPECT_NEAR(music.seconds(), SoundSynth::kMusicBars * 4 * 60.0 / SoundSynth::kMusicBpm, 1e-3);
  AudioClip pickup = SoundSynth::pickup();
  EXPECT_LT(pickup.seconds(), 0.6);
  // The chime rises: its second half is higher than its first.
  size_t half = pickup.samples.size() / 2;
  EXPECT_GT(crossingsHz(pickup.samples, half, pickup.samples.size(), pickup.sampleRate),
            crossingsHz(pickup.samples, 0, static_cast<size_t>(0.07 * pickup.sampleRate), pickup.sampleRate));
  // Every sound but the loops starts and ends quietly: no click at either end.
  for (const AudioClip& c : {pickup, beep, SoundSynth::click()}) {
    EXPECT_LT(std::fabs(c.samples.front()), 0.05f) << c.name;
    EXPECT_LT(std::fabs(c.samples.back()), 0.05f) << c.name;
  }
}

TEST(SoundSynth, LoopsJoinSeamlessly) {
  for (const AudioClip& c : {SoundSynth::engine(), SoundSynth::music()}) {
    // The step from the last sample to the first is no bigger than steps inside the clip.
    float maxStep = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) maxStep = std::max(maxStep, std::fabs(c.samples[i] - c.samples[i - 1]));
    EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), maxStep + 1e-6f) << c.name;
  }
  AudioClip engine = SoundSynth::engine();
  // Whole cycles: a period of 1/60 s fits the loop a whole number of times.
  double cycles = engine.seconds() * SoundSynth::kEngineHz;
  EXPECT_NEAR(cycles, std::round(cycles), 0.02);
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 100-sample ramp at the output rate makes positions easy to read back.
    AudioClip ramp{"ramp", 1000, {}};
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(static_cast<float>(i + 1) / 100.0f);
    mixer.addClip(ramp);
    source.clip = "ramp";
  }
  std::vector<float> run(size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
  }
  SoftwareMixer mixer{1000};
  AudioSource source;
};

TEST_F(Mixer, PlaysAClipOnceAtItsRate) {
  mixer.play(source);
  auto out = run(150);
  EXPECT_FLOAT_EQ(out[0], 0.01f);
  EXPECT_FLOAT_EQ(out[1], 0.01f);  // both channels
  EXPECT_FLOAT_EQ(out[99 * 2], 1.0f);
  EXPECT_FLOAT_EQ(out[120 * 2], 0.0f);  // finished
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(Mixer, PitchVolumeMuteAndMasterApply) {
  source.pitch = 2;
  source.volume = 0.5f;
  mixer.play(source);
  auto out = run(60);
  EXPECT_NEAR(out[10 * 2], 0.5f * 0.21f, 1e-6f);  // twice the speed, half the level
  EXPECT_FLOAT_EQ(out[55 * 2], 0.0f);           // done after 50 frames
  source.pitch = 1;
  source.volume = 1;
  mixer.play(source);
  mixer.setMasterVolume(0.25f);
  out = run(1);
  EXPECT_FLOAT_EQ(out[0], 0.25f * 0.01f);
  source.mute = true;
  mixer.sync();  // the mixer reads changed settings on sync
  out = run(1);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST_F(Mixer, LoopsStopsPausesAndIgnoresUnknownClips) {
  source.loop = true;
  mixer.play(source);
  auto out = run(250);
  EXPECT_FLOAT_EQ(out[200 * 2], 0.01f);  // third time round
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.setPaused(true);
  out = run(10);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  mixer.setPaused(false);
  out = run(1);
  EXPECT_FLOAT_EQ(out[0], 0.51f);  // carries on where it was
  mixer.stop(source);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  AudioSource other;
  other.clip = "no such clip";
  mixer.play(other);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  // Playing again restarts rather than stacking a second voice.
  mixer.play(source);
  run(30);
  mixer.play(source);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_FLOAT_EQ(run(1)[0], 0.01f);
}

TEST_F(Mixer, SumsVoicesAndClampsToFullScale) {
  AudioSource a, b;
  a.clip = b.clip = "ramp";
  mixer.play(a);
  mixer.play(b);
  auto out = run(100);
  EXPECT_FLOAT_EQ(out[10 * 2], 0.22f);
  EXPECT_FLOAT_EQ(out[80 * 2], 1.0f);  // 2 x 0.81 clamped
}

}  // namespace
}  // namespace g51
