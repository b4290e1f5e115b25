// The ignition key: notches towards Start, the spring back to Acc-On, the highlight per step.
#include <gtest/gtest.h>

#include "platform/core/Bindings.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/controls/IgnitionKey.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

constexpr int kIn = VehicleStateBus::kInputChannel;
constexpr int kKey = VehicleStateBus::kIgnitionKey;

// Fixture for one key on one vehicle: a 200 x 300 body at (400, 100) with three labels stacked in
// it, all references set before ui.build(). A test puts a position on the bus (-1 Off, 0 Acc-On, 1
// Start), sends pointer events at at() or background(), and reads the result with value(). Colours
// are read through lit(), because the key paints them in the vehicle's step.
struct IgnitionKeyTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  IgnitionKey* key = nullptr;
  Text* labels[3] = {};  // start, accOn, off
  SceneObject* badge = nullptr;

  void SetUp() override {
    vehicle = &ui.vehicle();
    SceneObject& body = ui.box("IgnitionKey", {400, 100}, {200, 300});
    key = &body.addComponent<IgnitionKey>();
    key->vehicle = vehicle;
    labels[0] = key->start = &ui.label("start", {20, 220}, {160, 50}, &body);
    labels[1] = key->accOn = &ui.label("accOn", {20, 130}, {160, 50}, &body);
    labels[2] = key->off = &ui.label("off", {20, 40}, {160, 50}, &body);
    // Lies inside the Start label but is an object of its own, so a press on its centre tells an
    // exact label match from a match by parent.
    badge = &ui.box("Badge", {0, 0}, {20, 20}, &key->start->object());  // a child of the Start label
    ui.build();
  }
  Vec2 at(int label) { return labels[label]->object().getComponent<RectTransform>()->canvasCenter(); }
  // Ten units in from the body's corner. The labels begin 20 in and 40 up, so the point hits the
  // body and none of the labels.
  Vec2 background() { return {410, 110}; }
  int value() { return vehicle->get(kIn, kKey); }
  /// Which labels are highlighted after a step: 'S', 'A', 'O' or '-' per label, '?' otherwise.
  std::string lit() {
    // The step has to come first: the highlight is written in the step notification, so without it
    // the colours would still be those of the previous position.
    vehicle->step();
    std::string out;
    for (int i = 0; i < 3; ++i) {
      if (labels[i]->color == key->highlightColor) out += "SAO"[i];
      else if (labels[i]->color == key->normalColor) out += '-';
      else out += '?';
    }
    return out;
  }
};

}  // namespace

TEST_F(IgnitionKeyTest, DefaultsAreOpaqueGreyAndWhite) {
  EXPECT_EQ(key->normalColor, (Color{0x99 / 255.0f, 0x99 / 255.0f, 0x99 / 255.0f, 1}));
  EXPECT_EQ(key->highlightColor, Color::white());
}

TEST_F(IgnitionKeyTest, FromOffTwoStartPressesCrankAndEachReleaseDropsToAccOn) {
  vehicle->set(kIn, kKey, -1);
  EXPECT_EQ(lit(), "--O");
  // One press moves one notch, -1 to 0, and never straight to Start. The release that follows
  // finds 0 and leaves it, since only Start springs back.
  ui.press(at(0));
  EXPECT_EQ(value(), 0);
  EXPECT_EQ(lit(), "-A-");
  ui.release(at(0));
  EXPECT_EQ(value(), 0);
  ui.press(at(0));
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(lit(), "S--") << "held at Start while the pointer stays down";
  ui.release(at(0));
  EXPECT_EQ(value(), 0);
  EXPECT_EQ(lit(), "-A-");
}

TEST_F(IgnitionKeyTest, PressAndReleaseFromEachPosition) {
  struct Case {
    int before;
    int label;  // 0 start, 1 accOn, 2 off, -1 background
    int button;
    int afterPress, afterRelease;
  };
  const Case cases[] = {
      {1, 2, 0, -1, -1},   // Start, press Off: off at once; the release writes nothing
      {1, 1, 0, 0, 0},     // Start, press Acc-On
      {0, 2, 0, -1, -1},
      {-1, 1, 0, 0, 0},
      {0, 0, 1, 0, 0},     // right button on Start: nothing
      {1, 0, 1, 1, 0},     // right button press writes nothing, its release still springs back
      {2, 0, 0, 2, 2},     // an unknown position: Start and release write nothing
      {2, 1, 0, 0, 0},     // ... but Acc-On and Off still do
      {2, 2, 0, -1, -1},
      {0, -1, 0, 0, 0},    // the background is no label
      {1, -1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // The position is set afresh for each row, so what the previous release left on the bus has no
    // influence. Press and release use the same point and the same button.
    vehicle->set(kIn, kKey, c.before);
    Vec2 p = c.label < 0 ? background() : at(c.label);
    ui.press(p, c.button);
    EXPECT_EQ(value(), c.afterPress) << "from " << c.before << " on " << c.label << " button " << c.button;
    ui.release(p, c.button);
    EXPECT_EQ(value(), c.afterRelease) << "from " << c.before << " on " << c.label << " button " << c.button;
  }
}

TEST_F(IgnitionKeyTest, TheReleaseCountsWhereverThePointerIsByThen) {
  vehicle->set(kIn, kKey, 0);
  ui.press(at(0));
  ASSERT_EQ(value(), 1);
  // The body spans 400 to 600 by 100 to 400, so this point is off the key altogether. The release
  // must still bring 1 back to 0, or the key would stay at Start.
  ui.release({1200, 700});
  EXPECT_EQ(value(), 0);
}

TEST_F(IgnitionKeyTest, AChildOfALabelIsNotTheLabel) {
  vehicle->set(kIn, kKey, 0);
  // If the badge counted as its parent label, this press would move the key from 0 to 1.
  ui.press(badge->getComponent<RectTransform>()->canvasCenter());
  EXPECT_EQ(value(), 0);
}

TEST_F(IgnitionKeyTest, AnUnknownPositionHighlightsNoLabelAndColoursAreSetEveryStep) {
  vehicle->set(kIn, kKey, 2);
  EXPECT_EQ(lit(), "---");
  // Black is neither the normal nor the highlight colour, so lit() would report '?' for a label
  // that the step did not paint.
  labels[1]->color = Color::black();
  vehicle->set(kIn, kKey, 0);
  EXPECT_EQ(lit(), "-A-");
  labels[1]->color = Color::black();
  EXPECT_EQ(lit(), "-A-") << "written again although nothing changed";
}

TEST_F(IgnitionKeyTest, WithoutAVehicleNothingIsWrittenButTheLabelsStillWork) {
  key->vehicle = nullptr;
  // Off is the telling start. The clicks end on the Off label and would leave -1 even if they were
  // written, but the direct StartPressed() after them would show as 0, which ReleaseKey() does not
  // take back.
  vehicle->set(kIn, kKey, -1);
  for (int i = 0; i < 3; ++i) ui.click(at(i));
  key->StartPressed();
  key->ReleaseKey();
  EXPECT_EQ(value(), -1);
  labels[2]->color = Color::black();
  vehicle->step();  // still on the notification, but the highlight needs the vehicle
  EXPECT_EQ(labels[2]->color, Color::black());
}

TEST_F(IgnitionKeyTest, AMissingLabelIsSkippedForHighlightAndHitTest) {
  key->accOn = nullptr;
  vehicle->set(kIn, kKey, 0);
  // The label's object is still in the scene and only the key's reference is gone. The press must
  // not be taken for Start or Off, which would leave 1 or -1.
  ui.press(at(1));
  EXPECT_EQ(value(), 0);
  labels[1]->color = Color::black();
  vehicle->step();
  EXPECT_EQ(labels[1]->color, Color::black());
  EXPECT_EQ(labels[0]->color, key->normalColor);
}

TEST_F(IgnitionKeyTest, DisablingLeavesTheStepNotificationAndEnablingJoinsAgain) {
  vehicle->set(kIn, kKey, 1);
  key->setEnabled(false);
  // The key is the one subscriber in this scene, so an empty list shows that it has left.
  EXPECT_TRUE(vehicle->beforeIntegrationStep().empty());
  vehicle->step();
  EXPECT_EQ(labels[0]->color, Color::white()) << "built white and not touched";
  key->setEnabled(true);
  // Start's highlight is white, the colour it was built with, so the rejoin shows on the other two
  // labels, which must now have the normal grey.
  EXPECT_EQ(lit(), "S--");
}

TEST_F(IgnitionKeyTest, TheOperationsAreSceneBindings) {
  IgnitionKey::registerBindings(ui.rt.bindings());
  vehicle->set(kIn, kKey, -1);
  // Two calls by name take the key from -1 over 0 to 1, the same notches as two presses on the
  // label.
  for (const char* op : {"StartPressed", "StartPressed"}) ASSERT_TRUE(ui.rt.bindings().call(*key, op));
  EXPECT_EQ(value(), 1);
  ASSERT_TRUE(ui.rt.bindings().call(*key, "ReleaseKey"));
  EXPECT_EQ(value(), 0);
  ASSERT_TRUE(ui.rt.bindings().call(*key, "OffPressed"));
  EXPECT_EQ(value(), -1);
  ASSERT_TRUE(ui.rt.bindings().call(*key, "AccOnPressed"));
  EXPECT_EQ(value(), 0);
}
