/*
 * Checks which cars carry an engine note and how EngineSound steers its pitch, volume and muting.
 * The tests drive a car, then compare its AudioSource with the VehicleEngine and with the mixer's
 * play count, which tells a note that keeps looping from one that was started again.
 */
#include <gtest/gtest.h>

#include "platform/arcade/EngineSound.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

// Searches by clip name because a car may carry several sources; returns null when none plays
// "engine", which is what the chase cars are expected to give.
AudioSource* engineNote(SceneObject& car) {
  for (AudioSource* s : car.getComponents<AudioSource>())
    if (s->clip == "engine") return s;
  return nullptr;
}

}  // namespace

TEST(EngineSound, EveryDrivableCarHasALoopingNoteAndNoChaseCarHasOne) {
  for (const Scene::Builder& b : TestCars::drivable()) {
    ArcadeTestScene t;
    SceneObject& car = t.car(b);
    AudioSource* note = engineNote(car);
    ASSERT_NE(note, nullptr) << car.name();
    EXPECT_TRUE(note->loop);
    ASSERT_NE(car.getComponent<EngineSound>(), nullptr);
    EXPECT_EQ(car.getComponent<EngineSound>()->source, note);
  }
  for (const Scene::Builder& b : {Scene::Builder(&TestCars::chaseCar), Scene::Builder(&TestCars::wrecker)}) {
    ArcadeTestScene t;
    SceneObject& car = t.car(b);
    EXPECT_EQ(engineNote(car), nullptr) << car.name();
    EXPECT_EQ(car.getComponent<EngineSound>(), nullptr) << car.name();
  }
}

TEST(EngineSound, PitchFollowsTheEngineAndVolumeTheThrottle) {
  ArcadeTestScene t;
  // The cast needs the test runtime to use a NullAudioMixer, whose records make the plays
  // countable.
  auto& mixer = static_cast<NullAudioMixer&>(t.rt.audio());
  SceneObject& car = t.car(&TestCars::car, {0, 0.05f, 0});
  auto& v = ArcadeTestScene::controller(car);
  const auto& engine = *car.getComponent<VehicleEngine>();
  const auto& sound = *car.getComponent<EngineSound>();
  AudioSource& note = *engineNote(car);

  t.steps(25);
  ASSERT_EQ(mixer.playCount("engine"), 1) << "started once, then it loops";
  EXPECT_TRUE(mixer.records().back().loop);
  EXPECT_TRUE(note.isPlaying());
  EXPECT_NEAR(note.pitch, 0.5f, 0.05f) << "idle";
  EXPECT_NEAR(note.volume, sound.idleVolume, 1e-4f);

  t.drive(3.0f, [&] { v.setThrottleInput(1); });
  EXPECT_GT(note.pitch, 0.8f) << "revs rise with the throttle held";
  // Compared with the engine's current value: a note set from the previous step's revs would lag
  // while they change.
  EXPECT_FLOAT_EQ(note.pitch, engine.targetPitch()) << "the pitch of this very frame";
  EXPECT_NEAR(note.volume, sound.fullThrottleVolume, 1e-4f);
  const float driving = note.pitch;

  // Off the throttle the revs and the volume fall back; the note never restarts.
  t.drive(3.0f, [&] {
    v.setThrottleInput(0);
    v.setBrakeInput(1);
  });
  EXPECT_LT(note.pitch, driving);
  EXPECT_FLOAT_EQ(note.pitch, engine.targetPitch());
  EXPECT_NEAR(note.volume, sound.idleVolume, 1e-4f);
  EXPECT_EQ(mixer.playCount("engine"), 1);
}

TEST(EngineSound, MutedWhileTimeStandsStillAndBackAfterTheCarIsSwitchedOn) {
  ArcadeTestScene t;
  auto& mixer = static_cast<NullAudioMixer&>(t.rt.audio());
  SceneObject& car = t.car(&TestCars::boostCar, {0, 0.05f, 0});
  AudioSource& note = *engineNote(car);
  t.steps(2);
  EXPECT_FALSE(note.mute);
  // Steps still run at scale 0, so the note can be muted although no time passes.
  t.rt.time().setTimeScale(0);
  t.steps(2);
  EXPECT_TRUE(note.mute);
  t.rt.time().setTimeScale(1);
  t.steps(1);
  EXPECT_FALSE(note.mute);

  car.setActive(false);
  t.steps(2);
  EXPECT_FALSE(note.isPlaying());
  car.setActive(true);
  t.steps(2);
  EXPECT_TRUE(note.isPlaying());
  // One play from the start and one from switching the car on again; muting and unmuting in
  // between must add none.
  EXPECT_EQ(mixer.playCount("engine"), 2);
}
