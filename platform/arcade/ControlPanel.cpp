/*
 * Merges touch buttons, keyboard and controller into the driving values a car reads. The value
 * methods keep no state: they look at the inputs on each call, so a source that is absent or
 * switched off simply adds nothing. Gear shifts are events instead, so onUpdate() must run each
 * frame to gather them into two running counts. build() creates the buttons and wires them to the
 * panel.
 */
#include "platform/arcade/ControlPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/arcade/HoldButton.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace g51 {

namespace {

// A button reference may be unset or outlive its object; either counts as not held.
bool held(const HoldButton* b) { return b && !b->destroyed() && b->held(); }

float padValue(const GamepadState& g, int axis) {
  float v = g.axes[axis];
  // A non-finite reading becomes 0, since one NaN added to the steering sum would make the whole
  // sum NaN.
  return std::isfinite(v) ? clampf(v, -1, 1) : 0.0f;
}

}  // namespace

float ControlPanel::throttle() const {
  float v = held(throttleButton) ? 1.0f : 0.0f;
  const Input& in = runtime().input();
  if (useKeyboard && (in.keyHeld(Key::Up) || in.keyHeld('w'))) v = 1;
  // The strongest source wins rather than the sum: a held key gives 1 whatever the trigger says,
  // while a trigger at 0.4 alone gives 0.4.
  if (useGamepad && in.gamepad().connected) v = std::max(v, clamp01(padValue(in.gamepad(), GamepadState::RightTrigger)));
  return v;
}

// Independent of throttle(): with both pedals held, both return 1 and the reader has to settle it.
float ControlPanel::brake() const {
  float v = held(brakeButton) ? 1.0f : 0.0f;
  const Input& in = runtime().input();
  if (useKeyboard && (in.keyHeld(Key::Down) || in.keyHeld('s'))) v = 1;
  if (useGamepad && in.gamepad().connected) v = std::max(v, clamp01(padValue(in.gamepad(), GamepadState::LeftTrigger)));
  return v;
}

float ControlPanel::handbrake() const {
  const Input& in = runtime().input();
  bool on = held(handbrakeButton) || (useKeyboard && in.keyHeld(Key::Space)) ||
            (useGamepad && in.gamepad().connected && in.gamepad().buttons[GamepadState::A]);
  return on ? 1.0f : 0.0f;
}

// Sources add up, so opposite directions cancel to 0, and the left button together with the A key
// makes -2, clamped to -1.
float ControlPanel::steering() const {
  const Input& in = runtime().input();
  float v = 0;
  if (held(leftButton)) v -= 1;
  if (held(rightButton)) v += 1;
  if (useKeyboard) {
    if (in.keyHeld(Key::Left) || in.keyHeld('a')) v -= 1;
    if (in.keyHeld(Key::Right) || in.keyHeld('d')) v += 1;
  }
  if (useGamepad && in.gamepad().connected) {
    float x = padValue(in.gamepad(), GamepadState::LeftX);
    // The cap at 0.9 keeps the divisor below at 0.1 or more.
    float dead = clampf(gamepadDeadZone, 0, 0.9f);
    // Rescaled so steering grows from 0 at the edge of the dead zone instead of jumping: with
    // 0.15, a stick at 0.575 gives 0.425 / 0.85 = 0.5.
    if (std::fabs(x) > dead) v += std::copysign((std::fabs(x) - dead) / (1 - dead), x);
    if (in.gamepad().buttons[GamepadState::DpadLeft]) v -= 1;
    if (in.gamepad().buttons[GamepadState::DpadRight]) v += 1;
  }
  return clampf(v, -1, 1);
}

bool ControlPanel::boostHeld() const {
  const Input& in = runtime().input();
  return held(boostButton) || (useKeyboard && (in.keyHeld(Key::LeftShift) || in.keyHeld(Key::RightShift))) ||
         (useGamepad && in.gamepad().connected &&
          (in.gamepad().buttons[GamepadState::B] || in.gamepad().buttons[GamepadState::X]));
}

// The counts are never reset here, so a reader compares them with the count it last saw.
void ControlPanel::onUpdate() {
  const Input& in = runtime().input();
  if (useKeyboard) {
    if (in.keyDown('e')) ++shiftUps_;
    if (in.keyDown('q')) ++shiftDowns_;
  }
  bool padUp = useGamepad && in.gamepad().connected && in.gamepad().buttons[GamepadState::RightShoulder];
  bool padDown = useGamepad && in.gamepad().connected && in.gamepad().buttons[GamepadState::LeftShoulder];
  // Counts only the change from up to down; a held shoulder button would otherwise shift every
  // frame.
  if (padUp && !padUpWas_) ++shiftUps_;
  if (padDown && !padDownWas_) ++shiftDowns_;
  padUpWas_ = padUp;
  padDownWas_ = padDown;
  if (shiftUpButton && !shiftUpButton->destroyed()) {
    // Adding the difference keeps several presses within one frame: 7 presses with 5 seen adds 2.
    shiftUps_ += shiftUpButton->pressCount() - seenUpPresses_;
    seenUpPresses_ = shiftUpButton->pressCount();
  }
  if (shiftDownButton && !shiftDownButton->destroyed()) {
    shiftDowns_ += shiftDownButton->pressCount() - seenDownPresses_;
    seenDownPresses_ = shiftDownButton->pressCount();
  }
}

// The panel's button references stay unset until the assignments at the end, which its methods
// tolerate.
ControlPanel& ControlPanel::build(Scene& scene, SceneObject& canvas) {
  Scene::Batch batch(scene);
  SceneObject& root = scene.createObject("ControlPanel", &canvas);
  root.addComponent<RectTransform>().stretchToParent();
  ControlPanel& panel = root.addComponent<ControlPanel>();
  auto button = [&](const char* name, const char* label, Vec2 anchor, Vec2 pos, Vec2 size, const char* sprite,
                    float turnDeg) -> HoldButton& {
    SceneObject& o = scene.createObject(name, &root);
    o.addComponent<RectTransform>().place(anchor, pos, size);
    auto& img = o.addComponent<Image>();
    img.sprite = sprite;
    img.color = Color{1, 1, 1, 0.35f};
    auto& b = o.addComponent<HoldButton>();
    b.targetGraphic = &img;
    b.pressedColor = Color{1, 1, 1, 0.8f};
    if (turnDeg != 0) o.setLocalEulerAngles({0, 0, turnDeg});
    if (label && *label) {
      SceneObject& t = scene.createObject("Label", &o);
      t.addComponent<RectTransform>().stretchToParent();
      auto& text = t.addComponent<Text>();
      text.text = label;
      text.fontSize = 26;
      text.bold = true;
      text.color = Color{1, 1, 1, 0.9f};
      // Turned back by the same angle, so the text stays upright on a rotated button.
      if (turnDeg != 0) t.setLocalEulerAngles({0, 0, -turnDeg});
    }
    return b;
  };
  // Offsets are measured from these corners, hence the negative x values on the right.
  const Vec2 bottomLeft{0, 0}, bottomRight{1, 0};
  // The arrow sprite serves both directions, turned half round for left.
  panel.leftButton = &button("SteerLeft", "", bottomLeft, {30, 30}, {160, 160}, "arrow", 180);
  panel.rightButton = &button("SteerRight", "", bottomLeft, {215, 30}, {160, 160}, "arrow", 0);
  panel.throttleButton = &button("Throttle", "GAS", bottomRight, {-30, 30}, {150, 220}, "round", 0);
  panel.brakeButton = &button("Brake", "BRAKE", bottomRight, {-200, 30}, {150, 160}, "round", 0);
  panel.handbrakeButton = &button("Handbrake", "DRIFT", bottomRight, {-200, 210}, {150, 90}, "round", 0);
  panel.boostButton = &button("Boost", "BOOST", bottomRight, {-30, 270}, {150, 100}, "round", 0);
  panel.shiftUpButton = &button("ShiftUp", "+", bottomRight, {-370, 120}, {80, 80}, "round", 0);
  panel.shiftDownButton = &button("ShiftDown", "-", bottomRight, {-370, 30}, {80, 80}, "round", 0);
  return panel;
}

}  // namespace g51
