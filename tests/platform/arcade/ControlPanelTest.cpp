/*
 * Checks that touches, keys and a gamepad all end up as the same few values of one ControlPanel,
 * and that its shift requests reach a car's gearbox. A PanelScene builds the canvas and panel; a
 * test then queues input, runs a step and reads the panel. Queued touches and keys are read after
 * a step, whereas a gamepad state is read straight after it is set.
 */
#include <gtest/gtest.h>

#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/HoldButton.h"
#include "platform/arcade/PanelShiftInput.h"
#include "platform/arcade/SteppedGearbox.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

struct PanelScene {
  PanelScene() {
    Scene& s = t.scene();
    s.beginBatch();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretchToParent();
    panel = &ControlPanel::build(s, canvas);
    s.endBatch();
    t.steps(1);
  }
  // The name must belong to an object in the scene with a RectTransform, as both lookups are used
  // directly. The result goes into queueTouch unchanged, so canvas units serve as touch positions
  // here.
  Vec2 centre(const char* name) {
    return t.scene().find(name)->getComponent<RectTransform>()->canvasCenter();
  }
  ArcadeTestScene t;
  ControlPanel* panel = nullptr;
};

}  // namespace

TEST(ControlPanel, ButtonsHeldBySeparateFingersAtOnce) {
  PanelScene p;
  Input& in = p.t.rt.input();
  ControlPanel& c = *p.panel;
  EXPECT_EQ(c.throttle(), 0);
  in.queueTouch(0, true, p.centre("Throttle"));
  in.queueTouch(1, true, p.centre("SteerLeft"));
  p.t.steps(1);
  in.queueTouch(2, true, p.centre("Boost"));
  p.t.steps(1);
  EXPECT_EQ(c.throttle(), 1);
  EXPECT_EQ(c.steering(), -1);
  EXPECT_TRUE(c.boostHeld());
  EXPECT_EQ(c.brake(), 0);
  // A finger sliding off its pedal keeps it pressed; lifting it lets go.
  in.queueTouchMove(0, {640, 360});
  p.t.steps(1);
  EXPECT_EQ(c.throttle(), 1);
  // The finger goes up far from the pedal, so the release has to be matched by its number and not
  // by its position.
  in.queueTouch(0, false, {640, 360});
  p.t.steps(1);
  EXPECT_EQ(c.throttle(), 0);
  EXPECT_EQ(c.steering(), -1);
  in.queueTouch(3, true, p.centre("SteerRight"));
  p.t.steps(1);
  EXPECT_EQ(c.steering(), 0);  // both held cancel out
  in.queueTouch(1, false, p.centre("SteerLeft"));
  in.queueTouch(4, true, p.centre("Handbrake"));
  in.queueTouch(5, true, p.centre("Brake"));
  p.t.steps(1);
  EXPECT_EQ(c.steering(), 1);
  EXPECT_EQ(c.handbrake(), 1);
  EXPECT_EQ(c.brake(), 1);
  // Going to the background drops every finger.
  p.t.rt.setBackground(true);
  // No finger is lifted here: 2 to 5 are still down from above, so the zeros below can come only
  // from the switch to the background.
  p.t.rt.setBackground(false);
  p.t.steps(1);
  EXPECT_EQ(c.steering(), 0);
  EXPECT_EQ(c.handbrake(), 0);
  EXPECT_FALSE(c.boostHeld());
}

TEST(ControlPanel, KeysAndGamepadFeedTheSameValues) {
  PanelScene p;
  Input& in = p.t.rt.input();
  ControlPanel& c = *p.panel;
  struct KeyCase {
    int key;
    float throttle, brake, handbrake, steering;
    bool boost;
  };
  // Each row names one key and all five values, so a key that also moved another control would
  // fail on a zero.
  const KeyCase keys[] = {{Key::Up, 1, 0, 0, 0, false},  {'w', 1, 0, 0, 0, false},     {Key::Down, 0, 1, 0, 0, false},
                          {'s', 0, 1, 0, 0, false},      {Key::Left, 0, 0, 0, -1, false}, {'a', 0, 0, 0, -1, false},
                          {Key::Right, 0, 0, 0, 1, false}, {'d', 0, 0, 0, 1, false},    {Key::Space, 0, 0, 1, 0, false},
                          {Key::LeftShift, 0, 0, 0, 0, true}, {Key::RightShift, 0, 0, 0, 0, true}};
  for (const KeyCase& k : keys) {
    in.queueKeyDown(k.key);
    p.t.steps(1);
    EXPECT_EQ(c.throttle(), k.throttle) << k.key;
    EXPECT_EQ(c.brake(), k.brake) << k.key;
    EXPECT_EQ(c.handbrake(), k.handbrake) << k.key;
    EXPECT_EQ(c.steering(), k.steering) << k.key;
    EXPECT_EQ(c.boostHeld(), k.boost) << k.key;
    // Released with a step of its own, or the key would still count in the next row.
    in.queueKeyUp(k.key);
    p.t.steps(1);
  }
  GamepadState pad;
  pad.connected = true;
  pad.axes[GamepadState::RightTrigger] = 0.6f;
  pad.axes[GamepadState::LeftTrigger] = 0.25f;
  pad.axes[GamepadState::LeftX] = 0.1f;  // inside the dead zone
  in.setGamepad(pad);
  EXPECT_FLOAT_EQ(c.throttle(), 0.6f);
  EXPECT_FLOAT_EQ(c.brake(), 0.25f);
  EXPECT_EQ(c.steering(), 0);
  pad.axes[GamepadState::LeftX] = -1;
  pad.buttons[GamepadState::A] = true;
  in.setGamepad(pad);
  EXPECT_FLOAT_EQ(c.steering(), -1);
  EXPECT_EQ(c.handbrake(), 1);
  pad.connected = false;
  // The triggers in this state still hold their last values; being disconnected alone must make
  // them count for nothing.
  in.setGamepad(pad);
  EXPECT_EQ(c.throttle(), 0);
}

TEST(ControlPanel, ShiftRequestsReachAManualGearbox) {
  PanelScene p;
  SceneObject& car = p.t.car(&TestCars::car);
  auto* box = car.getComponent<SteppedGearbox>();
  // Leaves the gears to the shift requests, so each change below comes from the panel.
  box->automaticShifting = false;
  p.t.steps(1);
  int start = box->currentGear();
  Input& in = p.t.rt.input();
  in.queueKeyDown('e');
  // The key stays down for all 20 steps yet must give exactly one gear: a request is made by the
  // press, not by the holding.
  p.t.steps(20);
  EXPECT_EQ(box->currentGear(), start + 1);
  in.queueKeyUp('e');
  in.queueTouch(0, true, p.centre("ShiftUp"));
  p.t.steps(1);
  in.queueTouch(0, false, p.centre("ShiftUp"));
  p.t.steps(20);
  EXPECT_EQ(box->currentGear(), start + 2);
  in.queueKeyDown('q');
  p.t.steps(20);
  EXPECT_EQ(box->currentGear(), start + 1);
}
