// The driving-aids panel: widget states from the bus, presses flipping overrides, availability.
#include "vehicle_ui/controls/AidsPanel.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "vehicle_ui/controls/MultiToggle.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using kit_test::Bus;
using kit_test::SteppedVehicle;
using State = MultiToggle::State;

// This order indexes the name, override, acting and toggle tables alike, so a new or moved aid has
// to change in all of them. kAids doubles as the count, 5.
enum AidIndex { Abs, Esc, Tcs, Asr, Steering, kAids };
const char* const kToggleNames[kAids] = {"absToggle", "escToggle", "tcsToggle", "asrToggle", "steeringToggle"};
// Items in the settings channel, one override per aid.
const int kOverride[kAids] = {3, 4, 5, 6, 7};
// Items in the vehicle channel. ESC is 19 and TCS 18, so they do not rise with the enum. The
// steering aid has no acting item; its -1 must be tested for before it is used as an index.
const int kActing[kAids] = {17, 19, 18, 20, -1};

// Each test calls build() first, since the pointers stay null until then. The objects behind them
// belong to the scene in rt.
struct AidsPanelFixture : ::testing::Test {
  test::TestRuntime rt;
  SteppedVehicle* vehicle = nullptr;
  AidsPanel* panel = nullptr;
  std::array<MultiToggle*, kAids> toggles{};

  /// Widget i covers x 100*i .. 100*i + 80, y 100 .. 150.
  static Vec2 at(int i) { return {100.0f * i + 40, 120}; }

  void build(bool withVehicle = true) {
    Scene& s = rt.scene();
    // The batch holds back the enable hooks until endBatch(). The panel attaches its click
    // listeners when enabled, so the toggle fields must be filled before that or no press would
    // reach it.
    s.beginBatch();
    SceneObject& canvas = kit_test::makeCanvas(s);
    if (withVehicle) vehicle = &s.createObject("Vehicle").addComponent<SteppedVehicle>();
    SceneObject& p = s.createObject("AidsPanel", &canvas);
    p.addComponent<RectTransform>().stretchToParent();
    panel = &p.addComponent<AidsPanel>();
    panel->vehicle = vehicle;
    for (int i = 0; i < kAids; ++i) {
      SceneObject& o = s.createObject(kToggleNames[i], &p);
      o.addComponent<RectTransform>().place({0, 0}, {100.0f * i, 100}, {80, 50});
      o.addComponent<Image>();
      toggles[i] = &o.addComponent<MultiToggle>();
    }
    panel->absToggle = toggles[Abs];
    panel->escToggle = toggles[Esc];
    panel->tcsToggle = toggles[Tcs];
    panel->asrToggle = toggles[Asr];
    panel->steeringToggle = toggles[Steering];
    s.endBatch();
  }
  void frame() { rt.frame(1.0f / 60); }
  // Press and release each get a frame of their own, both at the widget's centre: for i = 2 that
  // is (240, 120).
  void press(int i) {
    rt.input().queueMouseButton(0, true, at(i));
    frame();
    rt.input().queueMouseButton(0, false, at(i));
    frame();
  }
  // A reference into the bus, so a test can assign to it as well as read it. It needs a vehicle
  // and must not be used after build(false).
  int32_t& override(int i) { return vehicle->setting(kOverride[i]); }
  void setAvailable(int i, bool v) {
    switch (i) {
      case Abs: panel->setAbsAvailable(v); break;
      case Esc: panel->setEscAvailable(v); break;
      case Tcs: panel->setTcsAvailable(v); break;
      case Asr: panel->setAsrAvailable(v); break;
      default: panel->setSteeringAidAvailable(v); break;
    }
  }
  bool available(int i) const {
    switch (i) {
      case Abs: return panel->absAvailable();
      case Esc: return panel->escAvailable();
      case Tcs: return panel->tcsAvailable();
      case Asr: return panel->asrAvailable();
      default: return panel->steeringAidAvailable();
    }
  }
  bool isEnabled(int i) const {
    switch (i) {
      case Abs: return panel->IsAbsEnabled();
      case Esc: return panel->IsEscEnabled();
      case Tcs: return panel->IsTcsEnabled();
      case Asr: return panel->IsAsrEnabled();
      default: return panel->IsSteeringAidEnabled();
    }
  }
  void set(int i, bool v) {
    switch (i) {
      case Abs: panel->SetAbsEnabled(v); break;
      case Esc: panel->SetEscEnabled(v); break;
      case Tcs: panel->SetTcsEnabled(v); break;
      case Asr: panel->SetAsrEnabled(v); break;
      default: panel->SetSteeringAidEnabled(v); break;
    }
  }
};

TEST_F(AidsPanelFixture, EveryAidStartsAvailableAndNothingIsWrittenAtEnableOrStart) {
  build();
  // 9 is neither of the values the panel writes, 0 and 2, so it survives the frame only if nothing
  // was written.
  for (int i = 0; i < kAids; ++i) override(i) = 9;
  frame();
  for (int i = 0; i < kAids; ++i) {
    EXPECT_TRUE(available(i)) << kToggleNames[i];
    EXPECT_EQ(override(i), 9) << kToggleNames[i];
  }
}

TEST_F(AidsPanelFixture, APressFlipsTheOverrideBetweenZeroAndTwo) {
  build();
  for (int i = 0; i < kAids; ++i) {
    press(i);
    EXPECT_EQ(override(i), 2) << kToggleNames[i];
    EXPECT_FALSE(isEnabled(i)) << kToggleNames[i];
    EXPECT_EQ(toggles[i]->state, State::Disabled) << kToggleNames[i];
    press(i);
    EXPECT_EQ(override(i), 0) << kToggleNames[i];
    EXPECT_EQ(toggles[i]->state, State::Enabled) << kToggleNames[i];
    // Every aid ends its own round back at 0, so any other value here comes from this press
    // reaching the wrong override.
    for (int other = 0; other < kAids; ++other) {
      if (other == i) continue;
      EXPECT_EQ(override(other), 0) << "a press on " << kToggleNames[i] << " only";
    }
  }
}

TEST_F(AidsPanelFixture, ForcedOnFromElsewhereReadsAsOnAndAPressForcesItOff) {
  build();
  // Only 2 counts as off. From 1 a press therefore goes to 2, and not to 0 as it does from 2.
  override(Tcs) = 1;
  frame();
  EXPECT_TRUE(panel->IsTcsEnabled());
  EXPECT_EQ(toggles[Tcs]->state, State::Enabled);
  press(Tcs);
  EXPECT_EQ(override(Tcs), 2);
}

TEST_F(AidsPanelFixture, AnOverrideWrittenThroughTheArrayIsReadBackAtOnce) {
  build();
  // No frame runs between call and read: the toggle writes the bus itself and leaves nothing for a
  // later update.
  panel->ToggleAsrEnabled();
  EXPECT_EQ(vehicle->bus().read(Bus::kSettingsChannel, Bus::kAsrOverride), 2);
  panel->ToggleAsrEnabled();
  EXPECT_EQ(vehicle->bus().read(Bus::kSettingsChannel, Bus::kAsrOverride), 0);
}

TEST_F(AidsPanelFixture, AnUnavailableAidIsAbsentAndAPressForcesItOff) {
  build();
  panel->setAbsAvailable(false);
  EXPECT_EQ(override(Abs), 2);
  // Losing availability already wrote 2. Clearing it first shows that the next 2 comes from the
  // press.
  override(Abs) = 0;
  press(Abs);
  EXPECT_EQ(override(Abs), 2);
  EXPECT_FALSE(panel->IsAbsEnabled());
  EXPECT_EQ(toggles[Abs]->state, State::Absent);
  // For an available aid a press at 2 would give 0; here both the press and SetAbsEnabled(true)
  // end at 2.
  press(Abs);
  EXPECT_EQ(override(Abs), 2) << "stays forced off";
  panel->SetAbsEnabled(true);
  EXPECT_EQ(override(Abs), 2);
}

TEST_F(AidsPanelFixture, ChangingAvailabilityWritesTheOverrideOnlyOnAChange) {
  build();
  for (int i = 0; i < kAids; ++i) {
    setAvailable(i, false);
    EXPECT_EQ(override(i), 2) << kToggleNames[i];
    EXPECT_FALSE(available(i));
    setAvailable(i, true);
    EXPECT_EQ(override(i), 0) << kToggleNames[i];
    // 5 is a value the panel does not write, so it shows whether the repeated call returned early.
    override(i) = 5;
    setAvailable(i, true);  // unchanged: nothing written
    EXPECT_EQ(override(i), 5) << kToggleNames[i];
    override(i) = 0;
  }
}

TEST_F(AidsPanelFixture, WidgetStatesFollowTheRuleForEachAidsOwnItems) {
  build();
  struct Case { bool available, acting, off; State expected; };
  const Case cases[] = {{false, false, false, State::Absent}, {false, true, true, State::Absent},
                        {true, true, false, State::Active},   {true, true, true, State::Active},
                        {true, false, true, State::Disabled}, {true, false, false, State::Enabled}};
  for (int i = 0; i < kAids; ++i) {
    for (const Case& c : cases) {
      setAvailable(i, c.available);
      // Set after the availability, because a change there writes the override too: turning an aid
      // unavailable stores 2, which the first case must replace with 0.
      override(i) = c.off ? 2 : 0;
      for (int item : {17, 18, 19, 20}) vehicle->state(item) = 0;
      if (c.acting && kActing[i] >= 0) vehicle->state(kActing[i]) = 1;
      // The other aids' acting flags are raised too, except this aid's own.
      for (int other = 0; other < kAids; ++other) {
        // The others get the opposite flag, so reading a wrong item gives a wrong state. For ABS
        // not acting, 17 is 0 while 18, 19 and 20 are 1, and the toggle must still not show
        // Active.
        if (other != i && kActing[other] >= 0) vehicle->state(kActing[other]) = c.acting ? 0 : 1;
      }
      frame();
      State expected = c.expected;
      // Without an acting item the steering aid falls through to its override: the two Active rows
      // become Enabled at 0 and Disabled at 2.
      if (i == Steering && expected == State::Active) expected = c.off ? State::Disabled : State::Enabled;
      EXPECT_EQ(toggles[i]->state, expected)
          << kToggleNames[i] << " available " << c.available << " acting " << c.acting << " off " << c.off;
    }
    setAvailable(i, true);
    override(i) = 0;
  }
}

TEST_F(AidsPanelFixture, TheSteeringAidNeverShowsActing) {
  build();
  // The range takes in the four acting flags, 17 to 20, and kAidedSteering, 21; none of them may
  // light the steering toggle.
  for (int item = 15; item <= 21; ++item) vehicle->state(item) = 1;
  frame();
  EXPECT_EQ(toggles[Steering]->state, State::Enabled);
  override(Steering) = 2;
  frame();
  EXPECT_EQ(toggles[Steering]->state, State::Disabled);
  // The counterpart: the same raised flags do reach an aid that has an acting item.
  EXPECT_EQ(toggles[Abs]->state, State::Active);
}

TEST_F(AidsPanelFixture, ListenersLiveOnlyWhileThePanelIsEnabled) {
  build();
  int own = 0;
  // A listener the panel does not own. It must survive the panel's detaching, which rules out
  // clearing the whole list.
  EventHandle mine = toggles[Esc]->onClick.add([&] { ++own; });
  for (auto* t : toggles) EXPECT_EQ(t->onClick.size(), t == toggles[Esc] ? 2u : 1u);
  panel->setEnabled(false);
  for (auto* t : toggles) EXPECT_EQ(t->onClick.size(), t == toggles[Esc] ? 1u : 0u);
  EXPECT_TRUE(toggles[Esc]->onClick.isAttached(mine));
  press(Esc);
  EXPECT_EQ(override(Esc), 0) << "a disabled panel does not react";
  EXPECT_EQ(own, 1);
  // If a round of enabling left a listener behind, one press would flip twice, 0 to 2 and back to
  // 0, and the check for 2 would fail.
  panel->setEnabled(true);
  panel->setEnabled(false);
  panel->setEnabled(true);
  for (auto* t : toggles) EXPECT_EQ(t->onClick.size(), t == toggles[Esc] ? 2u : 1u);
  press(Esc);
  EXPECT_EQ(override(Esc), 2) << "one listener, one flip";
}

TEST_F(AidsPanelFixture, AMissingWidgetIsSkippedButItsAidStillSwitches) {
  build();
  // The field is changed while the panel is disabled, because listeners are attached on enabling;
  // the next enable then finds no TCS widget.
  panel->setEnabled(false);
  panel->tcsToggle = nullptr;
  panel->setEnabled(true);
  EXPECT_TRUE(toggles[Tcs]->onClick.empty());
  toggles[Tcs]->state = State::Active;
  press(Tcs);
  EXPECT_EQ(override(Tcs), 0);
  EXPECT_EQ(toggles[Tcs]->state, State::Active) << "no longer the panel's widget";
  // Switching goes through the vehicle's bus and needs no widget.
  panel->ToggleTcsEnabled();
  EXPECT_EQ(override(Tcs), 2);
  panel->setEnabled(false);  // detaches the four it attached
  for (auto* t : toggles) EXPECT_TRUE(t->onClick.empty());
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

TEST_F(AidsPanelFixture, WithoutAVehicleNothingHappens) {
  build(false);
  // Active is a state the panel would replace if it updated the toggles, so finding it unchanged
  // shows that the update stopped early.
  for (auto* t : toggles) t->state = State::Active;
  frame();
  for (int i = 0; i < kAids; ++i) {
    press(i);
    set(i, false);
    EXPECT_FALSE(isEnabled(i));
    EXPECT_EQ(toggles[i]->state, State::Active) << kToggleNames[i];
  }
  panel->setAbsAvailable(false);
  EXPECT_FALSE(panel->absAvailable()) << "the flag is still stored";
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

// On is stored as 0, no override, and not as 1, forced on: the panel hands the aid back to the
// simulation.
TEST_F(AidsPanelFixture, SetOperationsWriteZeroOrTwoOnly) {
  build();
  for (int i = 0; i < kAids; ++i) {
    set(i, false);
    EXPECT_EQ(override(i), 2);
    EXPECT_FALSE(isEnabled(i));
    set(i, true);
    EXPECT_EQ(override(i), 0);
    EXPECT_TRUE(isEnabled(i));
  }
}

TEST_F(AidsPanelFixture, TogglesAreSceneBindings) {
  build();
  AidsPanel::registerBindings(rt.bindings());
  struct Case { const char* op; int aid; };
  // Each override starts at 0, so one call by name must give 2. That also leaves ESC at 2 for the
  // SetEscEnabled call below to bring back to 0.
  for (Case c : {Case{"ToggleAbsEnabled", Abs}, Case{"ToggleEscEnabled", Esc}, Case{"ToggleTcsEnabled", Tcs},
                 Case{"ToggleAsrEnabled", Asr}, Case{"ToggleSteeringAidEnabled", Steering}}) {
    EXPECT_TRUE(rt.bindings().call(*panel, c.op));
    EXPECT_EQ(override(c.aid), 2) << c.op;
  }
  EXPECT_TRUE(rt.bindings().call(*panel, "SetEscEnabled", BoundArg(true)));
  EXPECT_EQ(override(Esc), 0);
  EXPECT_TRUE(rt.bindings().call(*panel, "asrAvailable", BoundArg(false)));
  EXPECT_FALSE(panel->asrAvailable());
}

TEST_F(AidsPanelFixture, AShortSettingsChannelIsALoggedError) {
  build();
  // Five settings items are 0 to 4, enough for ABS and ESC but not for TCS at 5. The out-of-range
  // access surfaces as a logged error naming the hook and the object, and the test carries on to
  // the press, which fails on ASR's item 6.
  vehicle->bus() = VehicleStateBus(Bus::kMinInputItems, Bus::kMinVehicleItems, 5);
  frame();
  EXPECT_TRUE(rt.log().contains("onUpdate of AidsPanel on \"AidsPanel\" failed", LogLevel::Error));
  press(Asr);
  EXPECT_TRUE(rt.log().contains("onPointerPress of MultiToggle on \"asrToggle\" failed", LogLevel::Error));
}

}  // namespace
}  // namespace g51
