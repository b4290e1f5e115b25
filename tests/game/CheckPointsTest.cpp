/*
 * Plays a time trial in a test runtime and checks its clock, checkpoint cycle, stored record and
 * trigger filter. A Trial holds the runtime, the scene recipe and pointers to what the recipe
 * built. Tests change count, startTime or the stored prefs before load(), since the scene is built
 * and started from them. Afterwards they pass time with rt.frame() and reach checkpoints through
 * incre(), directly or by a gate's trigger hook. Results are read back from labels, active flags,
 * prefs and the time scale.
 */
#include <gtest/gtest.h>

#include "game/drive/CheckPoints.h"
#include "game/drive/points.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

struct Trial {
  test::TestRuntime rt;
  // Lower this before load() for a shorter course; the gates and the array handed to the trial
  // both take their length from it.
  int count = CheckPoints::kCheckpointCount;
  float startTime = 30;
  CheckPoints* trial = nullptr;
  std::vector<SceneObject*> gates;
  Text *timetext = nullptr, *checktext = nullptr, *bestcheck = nullptr, *runcheck = nullptr;
  SceneObject *hud = nullptr, *settings = nullptr, *timeup = nullptr;

  void load() {
    // The recipe writes through the captured this, so a Trial has to stay at the same address once
    // load() has registered it.
    rt.scenes().add("trial", [this](Scene& s) {
      gates.clear();
      SceneObject& holder = s.createObject("CheckPoints");
      trial = &holder.addComponent<CheckPoints>();
      for (int i = 0; i < count; ++i) {
        SceneObject& g = s.createObject("obecjts" + std::to_string(i));
        // Gate 0 alone starts active; from then on incre() moves the active one along.
        g.setActive(i == 0);
        g.addComponent<points>().scriptchk = trial;
        gates.push_back(&g);
      }
      timetext = &s.createObject("timetext").addComponent<Text>();
      checktext = &s.createObject("checktext").addComponent<Text>();
      bestcheck = &s.createObject("bestcheck").addComponent<Text>();
      runcheck = &s.createObject("runcheck").addComponent<Text>();
      hud = &s.createObject("hud");
      settings = &s.createObject("settings");
      timeup = &s.createObject("timeupobj");
      timeup->setActive(false);
      auto& sound = holder.addComponent<AudioSource>();
      sound.clip = "checkpoint";
      trial->obecjts = gates;
      trial->timein = startTime;
      trial->timetext = timetext;
      trial->checktext = checktext;
      trial->bestcheck = bestcheck;
      trial->runcheck = runcheck;
      trial->hud = hud;
      trial->settings = settings;
      trial->timeupobj = timeup;
      trial->audio = &sound;
    });
    rt.loadSceneNow("trial");
  }
  /// The single active checkpoint, -1 for none, -2 for several.
  int active() const {
    // Once two gates have been seen the result stays -2: with gates 1 and 4 active, found goes -1,
    // 1, -2, and a third active gate keeps it at -2.
    int found = -1;
    for (size_t i = 0; i < gates.size(); ++i)
      if (gates[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
  }
};

TEST(CheckPoints, ThirtySecondsShowTwentyNineAfterTheFirstFrameAndRunOutAfterThirty) {
  Trial t;
  t.load();
  t.rt.frame(0.25f);
  EXPECT_EQ(t.timetext->text, "29");
  // A quarter second is exact in binary floating point, so 120 frames bring 30 down to 0 without
  // rounding error. The label drops the fraction, which is why 29.75 read "29" after the first
  // frame.
  for (int i = 1; i < 120; ++i) t.rt.frame(0.25f);  // exactly 30 s
  EXPECT_EQ(t.timetext->text, "0");
  EXPECT_FALSE(t.timeup->activeSelf()) << "0 left is not yet below 0";
  EXPECT_EQ(t.rt.time().timeScale(), 1.0f);
  t.rt.frame(0.25f);
  EXPECT_TRUE(t.timeup->activeSelf());
  EXPECT_FALSE(t.hud->activeSelf());
  EXPECT_FALSE(t.settings->activeSelf());
  EXPECT_EQ(t.rt.time().timeScale(), 0.0f);
  // The last frame went a quarter second below zero, yet the clock is left at 0, so the label
  // shows no negative time.
  EXPECT_EQ(t.trial->timein, 0.0f);
  EXPECT_EQ(t.timetext->text, "0");
}

TEST(CheckPoints, TimeUpShowsThisRunsCountBesideTheRecordAndFreezesTheGame) {
  Trial t;
  t.rt.prefs().write(PrefKeys::Checkpoints, 12);
  t.startTime = 1;
  t.load();
  t.rt.frame(0.0f);
  EXPECT_EQ(t.bestcheck->text, "12");
  // Blanking the label shows that time-up writes the record again rather than relying on the text
  // from the start.
  t.bestcheck->text = "";
  t.trial->incre();
  t.trial->incre();
  t.trial->incre();
  EXPECT_EQ(t.runcheck->text, "") << "written at time-up";
  // Three checkpoints raise the clock to 1 + 3 * 6 = 19 s. That is 76 frames to reach 0 and a 77th
  // to fall below it, so 80 are enough.
  for (int i = 0; i < 80; ++i) t.rt.frame(0.25f);
  ASSERT_TRUE(t.timeup->activeSelf());
  EXPECT_EQ(t.bestcheck->text, "12");
  EXPECT_EQ(t.runcheck->text, "3");
  double frozenAt = t.rt.time().time();
  for (int i = 0; i < 10; ++i) t.rt.frame(0.25f);
  EXPECT_EQ(t.rt.time().time(), frozenAt) << "game time stands still";
  EXPECT_EQ(t.trial->timein, 0.0f);
  EXPECT_EQ(t.timetext->text, "0");
}

TEST(CheckPoints, ACheckpointAddsSixSecondsCountsAndMovesOn) {
  Trial t;
  t.startTime = 3.5f;
  t.load();
  t.rt.frame(0.0f);
  t.trial->incre();
  // A frame of zero length refreshes the time label without using up any time, so 3.5 + 6 stays
  // exactly 9.5.
  t.rt.frame(0.0f);
  EXPECT_EQ(t.trial->timein, 9.5f);
  EXPECT_EQ(t.timetext->text, "9");
  EXPECT_EQ(t.checktext->text, "1");
  EXPECT_EQ(t.active(), 1);
  EXPECT_EQ(static_cast<NullAudioMixer&>(t.rt.audio()).playCount("checkpoint"), 1);
}

TEST(CheckPoints, TheCycleTurnsBackToTheSecondCheckpoint) {
  struct Case {
    int index;
    size_t count;
    int next;
  };
  // At the end of the course the next index is 1, not 0, so checkpoint 0 is met once. The course
  // ends at index 69 even in an array of 100. With two entries 1 leads back to 0, and with one or
  // none the result is 0.
  for (Case c : {Case{0, 70, 1}, Case{1, 70, 2}, Case{68, 70, 69}, Case{69, 70, 1}, Case{69, 100, 1}, Case{70, 100, 1},
                 Case{4, 5, 1}, Case{3, 5, 4}, Case{2, 3, 1}, Case{1, 2, 0}, Case{0, 2, 1}, Case{0, 1, 0},
                 Case{0, 0, 0}})
    EXPECT_EQ(CheckPoints::next(c.index, c.count), c.next) << c.index << " of " << c.count;
}

TEST(CheckPoints, ASeventyCheckpointRunGoesFromSixtyNineToOneWithOneActiveAtATime) {
  Trial t;
  t.startTime = 1000;
  t.load();
  std::vector<int> visited;
  for (int i = 0; i < 72; ++i) {
    // The active gate is noted before incre() moves on, so visited[i] is the gate reached by call
    // i. Entry 70 is therefore the first one after the wrap.
    visited.push_back(t.active());
    t.trial->incre();
  }
  EXPECT_EQ(visited[0], 0);
  EXPECT_EQ(visited[69], 69);
  EXPECT_EQ(visited[70], 1);
  EXPECT_EQ(visited[71], 2);
  EXPECT_EQ(t.checktext->text, "72");
}

TEST(CheckPoints, AShortArrayCyclesWithinItsLength) {
  Trial t;
  t.count = 3;
  t.startTime = 1000;
  t.load();
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) {
    visited.push_back(t.active());
    t.trial->incre();
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 2, 1}));
  EXPECT_TRUE(t.rt.log().entries().empty());
}

TEST(CheckPoints, TheRecordRisesOnlyWhenARunBeatsIt) {
  Trial t;
  t.rt.prefs().write(PrefKeys::Checkpoints, 7);
  t.startTime = 1000;
  t.load();
  t.rt.frame(0.0f);
  for (int i = 0; i < 5; ++i) t.trial->incre();
  EXPECT_EQ(t.rt.prefs().read(PrefKeys::Checkpoints), 7);
  EXPECT_EQ(t.bestcheck->text, "7");
  // These two bring the run to 7, which only equals the record and must not count as beating it;
  // the eighth checkpoint does.
  for (int i = 0; i < 2; ++i) t.trial->incre();
  EXPECT_EQ(t.rt.prefs().read(PrefKeys::Checkpoints), 7);
  t.trial->incre();
  EXPECT_EQ(t.rt.prefs().read(PrefKeys::Checkpoints), 8);
  EXPECT_EQ(t.bestcheck->text, "8") << "at once, not at time-up";
}

TEST(CheckPoints, OnlyThePlayersColliderCountsAtAGate) {
  Trial t;
  t.startTime = 1000;
  t.load();
  SceneObject& car = t.rt.scene().createObject("Car");
  car.setTag("Player");
  auto& carCollider = car.addComponent<BoxCollider>();
  SceneObject& chaser = t.rt.scene().createObject("Chaser");
  auto& chaserCollider = chaser.addComponent<BoxCollider>();
  auto* gate = t.gates[0]->getComponent<points>();
  // The hook is called by hand, so no physics step is needed. The chaser has a collider but no
  // "Player" tag, and the count must stay at 0.
  gate->onTriggerEnter(chaserCollider);
  EXPECT_EQ(t.trial->reached(), 0);
  gate->onTriggerEnter(carCollider);
  EXPECT_EQ(t.trial->reached(), 1);
  EXPECT_EQ(t.active(), 1);
}

}  // namespace
}  // namespace g51
