// The gear lever: marker on the requested mode, highlight on the engaged one, presses request.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/controls/GearModeSelector.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

constexpr int kIn = VehicleStateBus::kInputChannel;
constexpr int kVeh = VehicleStateBus::kVehicleChannel;
constexpr int kRequest = VehicleStateBus::kGearModeRequest;
constexpr int kEngaged = VehicleStateBus::kEngagedGearMode;
// The position is the gear mode code: M 0, P 1, R 2, N 3, D 4, L 5. The letters array and
// highlighted() rely on the same order.
const char* const kLetters[] = {"gearM", "gearP", "gearR", "gearN", "gearD", "gearL"};

struct GearModeSelectorTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  GearModeSelector* lever = nullptr;
  SceneObject* marker = nullptr;
  Text* letters[6] = {};
  Image* decoration = nullptr;

  // All references are set before ui.build() closes the batch. The lever subscribes to its vehicle
  // when enabled, so a vehicle assigned later would not be heard until the next enable.
  void SetUp() override {
    vehicle = &ui.vehicle();
    SceneObject& body = ui.box("GearModeSelector", {100, 100}, {60, 400});
    lever = &body.addComponent<GearModeSelector>();
    lever->vehicle = vehicle;
    for (int i = 0; i < 6; ++i) letters[i] = &ui.label(kLetters[i], {10, 340.0f - 60.0f * i}, {40, 40}, &body);
    lever->gearM = letters[0];
    lever->gearP = letters[1];
    lever->gearR = letters[2];
    lever->gearN = letters[3];
    lever->gearD = letters[4];
    lever->gearL = letters[5];
    marker = &ui.box("selector", {0, 0}, {60, 50}, &body);
    // The marker lies over the letters; if it took hits, it would catch presses meant for the
    // letter beneath it.
    marker->getComponent<Image>()->raycastTarget = false;
    lever->selector = marker;
    decoration = ui.box("Emblem", {10, 0}, {40, 20}, &body).getComponent<Image>();
    ui.build();
  }
  Vec2 letterCentre(int mode) { return letters[mode]->object().getComponent<RectTransform>()->canvasCenter(); }
  void setBus(int request, int engaged) {
    vehicle->set(kIn, kRequest, request);
    vehicle->set(kVeh, kEngaged, engaged);
  }
  /// The letters' colours in the order M P R N D L: the letter when selected, '-' when
  /// unselected, '?' for any other colour (never drawn yet).
  std::string highlighted() {
    std::string out;
    for (int i = 0; i < 6; ++i) {
      if (letters[i]->color == lever->selectedColor) out += "MPRNDL"[i];
      else if (letters[i]->color == lever->unselectedColor) out += '-';
      else out += '?';
    }
    return out;
  }
  // Compares the pivots in canvas space, with a small tolerance for float arithmetic.
  bool markerOn(int mode) {
    Vec2 a = pivotOf(*marker), b = pivotOf(letters[mode]->object());
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
  }
};

}  // namespace

TEST_F(GearModeSelectorTest, DefaultColoursParseFromTheirHexStrings) {
  EXPECT_EQ(lever->selectedColor, Color::hex("#E6E6E6"));
  EXPECT_EQ(lever->unselectedColor, Color::hex("#999999"));
  EXPECT_EQ(lever->selectedColor.a, 1.0f);
}

TEST_F(GearModeSelectorTest, EveryModeHighlightsItsLetterAndMovesTheMarkerThere) {
  const std::string names = "MPRNDL";
  for (int mode = 0; mode < 6; ++mode) {
    // Request and engaged mode get the same code here, and step() alone must bring both the marker
    // and the highlight up to date; no frame is run.
    setBus(mode, mode);
    vehicle->step();
    std::string want = "------";
    want[mode] = names[mode];
    EXPECT_EQ(highlighted(), want) << "mode " << mode;
    EXPECT_TRUE(markerOn(mode)) << "mode " << mode;
  }
}

TEST_F(GearModeSelectorTest, RequestAndEngagementAreShownApart) {
  setBus(4, 3);  // D requested, the gearbox still in N
  vehicle->step();
  EXPECT_TRUE(markerOn(4));
  EXPECT_EQ(highlighted(), "---N--");
  vehicle->set(kVeh, kEngaged, 4);
  vehicle->step();
  EXPECT_EQ(highlighted(), "----D-");
}

TEST_F(GearModeSelectorTest, AnEngagedModeOutsideTheCodesHighlightsNothing) {
  setBus(3, 3);
  vehicle->step();
  ASSERT_EQ(highlighted(), "---N--");
  // 6 is one past L. The letter N must still go dark, so an unknown code counts as a change and is
  // not skipped.
  vehicle->set(kVeh, kEngaged, 6);
  vehicle->step();
  EXPECT_EQ(highlighted(), "------");
  vehicle->set(kVeh, kEngaged, 7);
  vehicle->step();
  EXPECT_EQ(highlighted(), "------");
}

TEST_F(GearModeSelectorTest, MinusOneAtTheFirstStepAfterEnablingChangesNothing) {
  // Marker and highlight sit on different letters, N for the request and R for the engaged mode,
  // so each can be checked on its own after the re-enable.
  setBus(3, 2);
  vehicle->step();
  ASSERT_EQ(highlighted(), "--R---");
  lever->setEnabled(false);
  lever->setEnabled(true);
  setBus(-1, -1);  // equal to the caches an enable resets
  vehicle->step();
  EXPECT_EQ(highlighted(), "--R---") << "the letters keep their earlier colours";
  EXPECT_TRUE(markerOn(3));
}

TEST_F(GearModeSelectorTest, AnUnknownRequestLeavesTheMarkerButIsStillRemembered) {
  setBus(2, 2);
  vehicle->step();
  ASSERT_TRUE(markerOn(2));
  // No letter belongs to 6, so the marker stays on R, yet the lever's cache goes from 2 to 6.
  vehicle->set(kIn, kRequest, 6);
  vehicle->step();
  EXPECT_TRUE(markerOn(2));
  marker->getComponent<RectTransform>()->anchoredPosition = {0, 0};  // moved away by hand
  vehicle->set(kIn, kRequest, 6);
  vehicle->step();
  EXPECT_FALSE(markerOn(2)) << "a repeated 6 does nothing at all";
  // 4 differs from the remembered 6, so the marker moves again.
  vehicle->set(kIn, kRequest, 4);
  vehicle->step();
  EXPECT_TRUE(markerOn(4));
}

TEST_F(GearModeSelectorTest, UnchangedValuesTouchNothingUntilTheNextEnable) {
  setBus(1, 1);
  vehicle->step();
  // Black and the origin are traces a redraw would wipe out, so they reveal whether the next step
  // touched anything.
  letters[1]->color = Color::black();
  marker->getComponent<RectTransform>()->anchoredPosition = {0, 0};
  vehicle->step();
  EXPECT_EQ(letters[1]->color, Color::black()) << "no redraw without a change";
  EXPECT_FALSE(markerOn(1));
  // Enabling resets both caches to -1. The unchanged 1 on the bus then looks new, and the step
  // redraws the letters and moves the marker back to P.
  lever->setEnabled(false);
  lever->setEnabled(true);
  vehicle->step();
  EXPECT_EQ(highlighted(), "-P----");
  EXPECT_TRUE(markerOn(1));
}

TEST_F(GearModeSelectorTest, ADisabledLeverIsOffTheStepNotification) {
  size_t subscribed = vehicle->beforeIntegrationStep().size();
  lever->setEnabled(false);
  EXPECT_EQ(vehicle->beforeIntegrationStep().size(), subscribed - 1);
  setBus(5, 5);
  vehicle->step();
  // Enabling does not paint the letters; only a step does, and none reached this lever.
  EXPECT_EQ(highlighted(), "??????") << "the letters keep the colour they were built with";
}

TEST_F(GearModeSelectorTest, APressRequestsTheLetterAndTheMarkerFollowsAtTheNextStep) {
  setBus(3, 3);
  vehicle->step();
  // The press runs a frame, but BusVehicle's own hooks are empty, so the before-step callbacks
  // wait for step(). That is why the marker is still on N afterwards.
  ui.press(letterCentre(4));
  EXPECT_EQ(vehicle->get(kIn, kRequest), 4);
  EXPECT_TRUE(markerOn(3)) << "the press only requests";
  EXPECT_EQ(highlighted(), "---N--");
  vehicle->step();
  EXPECT_TRUE(markerOn(4));
  EXPECT_EQ(highlighted(), "---N--") << "the highlight waits for the gearbox";
}

TEST_F(GearModeSelectorTest, PressesThatWriteNothing) {
  struct Case {
    const char* what;
    int button;
    bool onDecoration;
  };
  // The request starts at 3 and the letter aimed at is M, code 0, so a press that got through
  // would show. The decoration is hit with the left button, but its image is none of the six
  // letters.
  for (Case c : {Case{"right button on a letter", 1, false}, Case{"middle button on a letter", 2, false},
                 Case{"left button on a decoration with its own graphic", 0, true}}) {
    vehicle->set(kIn, kRequest, 3);
    Vec2 at = c.onDecoration ? decoration->object().getComponent<RectTransform>()->canvasCenter() : letterCentre(0);
    ui.click(at, c.button);
    EXPECT_EQ(vehicle->get(kIn, kRequest), 3) << c.what;
  }
}

TEST_F(GearModeSelectorTest, APressOnAChildOfALetterUsesTheHitObjectsOwnGraphicFirst) {
  // A hit object without a graphic of its own takes the first graphic below it.
  SceneObject& holder = ui.object("Holder", &lever->object());
  // The holder gets no graphic, so the search has to go down to Inner, whose text is made the L
  // letter: the request becomes 5.
  holder.addComponent<RectTransform>().place({0, 0}, {0, 0}, {1, 1});
  SceneObject& inner = ui.object("Inner", &holder);
  inner.addComponent<RectTransform>();
  Text& innerText = inner.addComponent<Text>();
  lever->gearL = &innerText;
  // The event is built by hand and passed straight to the lever, so the test chooses the hit
  // object without relying on hit testing.
  PointerEvent e{0, kMousePointerId, {}, &holder};
  lever->onPointerPress(e);
  EXPECT_EQ(vehicle->get(kIn, kRequest), 5);
}

TEST_F(GearModeSelectorTest, MissingReferencesMakeTheirStepsDoNothing) {
  lever->selector = nullptr;
  lever->gearD = nullptr;
  setBus(4, 4);
  vehicle->step();  // no marker, no D letter: nothing to move or light
  // Index 4 is D. It keeps the colour it was built with, while the other five are painted
  // unselected.
  EXPECT_EQ(highlighted(), "----?-") << "the letter no longer referenced is not touched";
  lever->selector = marker;
  // The request is still 4, which the earlier step cached without a marker to move, so putting the
  // marker back does not make it catch up.
  vehicle->step();
  EXPECT_FALSE(markerOn(4)) << "the cache took 4 although the marker was missing";

  // Clearing the field does not unsubscribe the lever, so its step callback still runs and has to
  // cope with a null vehicle.
  lever->vehicle = nullptr;
  vehicle->set(kIn, kRequest, 3);
  ui.press(letterCentre(0));
  EXPECT_EQ(vehicle->get(kIn, kRequest), 3) << "no vehicle: a press writes nothing";
  vehicle->step();  // still subscribed, but without a vehicle the step stops at once
  EXPECT_FALSE(markerOn(3));
}

TEST_F(GearModeSelectorTest, AVehicleAssignedWhileEnabledIsSubscribedAtTheNextEnable) {
  BusVehicle* other = nullptr;
  {
    ui.rt.scene().beginBatch();
    other = &ui.vehicle("Other");
    ui.rt.scene().endBatch();
  }
  lever->vehicle = other;
  other->set(kIn, kRequest, 4);
  other->set(kVeh, kEngaged, 4);
  // The lever still listens to the first vehicle, so this step reaches no lever and the letters
  // stay unpainted.
  other->step();
  EXPECT_EQ(highlighted(), "??????");
  // The field already points at the other vehicle, so the lever must remember which one it
  // attached to; detaching through the field would leave the old subscription in place.
  lever->setEnabled(false);
  EXPECT_TRUE(vehicle->beforeIntegrationStep().empty()) << "detached from the vehicle it was attached to";
  lever->setEnabled(true);
  other->step();
  EXPECT_EQ(highlighted(), "----D-");
}
