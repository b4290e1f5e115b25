// The services core does not define, the mixer and the UI event system, come from the layer
// above: core runs its frames without them, says so when one is asked for, and drives the ones
// it is given through its own frame interfaces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/runtime/EngineRuntime.h"

using namespace g51;

namespace {

/// A runtime as core alone makes it: no mixer, no event system.
struct CoreOnlyRuntime : Runtime {
  CoreOnlyRuntime() : Runtime(nullptr) {}
};

struct Counter : Component {
  static constexpr const char* kClassName = "Counter";
  const char* className() const override { return kClassName; }
  int updates = 0;
  void onUpdate() override { ++updates; }
};

/// Counts what the frame loop asks of the sound output.
struct CountingMixer : NullAudioMixer {
  int* syncs;
  bool* paused;
  CountingMixer(int* s, bool* p) : syncs(s), paused(p) {}
  void sync() override { ++*syncs; }
  void setPaused(bool p) override { *paused = p; }
};

std::string messageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

}  // namespace

TEST(RuntimeServices, ACoreOnlyRuntimeRunsFramesAndNamesTheServiceItLacks) {
  CoreOnlyRuntime rt;
  int built = 0;
  rt.scenes().add("Plain", [&](Scene& s) {
    ++built;
    s.createObject("A").addComponent<Counter>();
  });
  ASSERT_TRUE(rt.scenes().load("Plain"));
  rt.frame(0.02f);
  rt.frame(0.02f);
  rt.setBackground(true);
  rt.setBackground(false);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(rt.scene().find("A")->getComponent<Counter>()->updates, 2);

  EXPECT_NE(messageOf([&] { rt.audio(); }).find("no audio mixer"), std::string::npos);
  EXPECT_NE(messageOf([&] { rt.events(); }).find("no UI event system"), std::string::npos);
}

TEST(RuntimeServices, TheEngineRuntimeDrivesTheMixerItIsGiven) {
  int syncs = 0;
  bool paused = false;
  auto mixer = std::make_unique<CountingMixer>(&syncs, &paused);
  AudioMixer* given = mixer.get();
  EngineRuntime rt(nullptr, std::move(mixer));
  EXPECT_EQ(&rt.audio(), given);
  rt.frame(0.02f);
  rt.frame(0.02f);
  EXPECT_EQ(syncs, 2);
  rt.setBackground(true);
  EXPECT_TRUE(paused);
  rt.setBackground(false);
  EXPECT_FALSE(paused);
  EXPECT_NO_THROW(rt.events());
}
