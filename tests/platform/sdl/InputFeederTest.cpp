/*
 * Checks how window-system events turn into runtime input. Small builders make InputEvent values,
 * InputFeeder::apply passes them on, and the assertions read the outcome back from the runtime's
 * input, screen and app. Keys, buttons and pointers are read after beginFrame(), which turns what
 * was applied into that frame's state. Emulated tilt takes one more step: endOfEvents() closes a
 * batch of events, then beginFrame() shows the tilt as acceleration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/sdl/InputFeeder.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

InputEvent ev(InputEvent::Type t) {
  InputEvent e;
  e.type = t;
  return e;
}

InputEvent button(int code, bool down) {
  InputEvent e = ev(InputEvent::Type::ControllerButton);
  e.code = code;
  e.down = down;
  return e;
}

// Carries the whole controller state in one event, unlike button(), which reports a single change.
InputEvent pad(const GamepadState& state) {
  InputEvent e = ev(InputEvent::Type::Gamepad);
  e.gamepad = state;
  return e;
}

// The event type and the down flag both come from one argument, so they cannot disagree.
InputEvent key(int code, bool down) {
  InputEvent e = ev(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
  e.code = code;
  e.down = down;
  return e;
}

TEST(InputFeeder, PointersArriveInCanvasUnits) {
  test::TestRuntime rt;
  InputFeeder f;
  // The resize goes first because the mouse position below is in pixels and is scaled by the
  // window size.
  InputEvent resize = ev(InputEvent::Type::WindowResized);
  resize.width = 2560;
  resize.height = 1440;
  f.apply(resize, rt);
  EXPECT_EQ(rt.screen().widthPx, 2560);
  InputEvent mouse = ev(InputEvent::Type::MouseButton);
  mouse.down = true;
  mouse.position = {1280, 360};  // pixels from the top-left
  f.apply(mouse, rt);
  InputEvent finger = ev(InputEvent::Type::FingerDown);
  finger.id = 0;
  finger.down = true;
  finger.position = {0.25f, 0.75f};  // normalised, y down
  f.apply(finger, rt);
  rt.input().beginFrame();
  EXPECT_TRUE(rt.input().pointerButtonDown(0));
  // The 2560 x 1440 window maps to a 1280 x 720 canvas, two pixels to a unit: x = 1280 / 2 = 640.
  // Canvas y counts from the bottom, so y = (1440 - 360) / 2 = 540.
  EXPECT_EQ(rt.input().mousePosition(), (Vec2{640, 540}));
  const Pointer* touch = rt.input().pointer(0);
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->held);
  // Normalised positions scale by the canvas itself: x = 0.25 * 1280 = 320 and y = (1 - 0.75) *
  // 720 = 180.
  EXPECT_EQ(touch->position, (Vec2{320, 180}));
}

TEST(InputFeeder, ControllerStateReachesTheInputAsItIs) {
  test::TestRuntime rt;
  InputFeeder f;
  GamepadState state;
  state.connected = true;
  state.axes[GamepadState::LeftX] = -0.42f;
  state.axes[GamepadState::RightTrigger] = 0.8f;
  state.buttons[GamepadState::A] = true;
  f.apply(pad(state), rt);
  rt.input().beginFrame();
  const GamepadState& seen = rt.input().gamepad();
  EXPECT_TRUE(seen.connected);
  EXPECT_FLOAT_EQ(seen.axes[GamepadState::LeftX], -0.42f);
  EXPECT_FLOAT_EQ(seen.axes[GamepadState::RightTrigger], 0.8f);
  EXPECT_TRUE(seen.buttons[GamepadState::A]);
  // Driving reads the state only: no arrow, space or shift key is pressed for it.
  for (int k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::LeftShift})
    EXPECT_FALSE(rt.input().keyHeld(k)) << k;

  // Going away drops the controller's state; a reading arriving meanwhile is ignored.
  f.apply(ev(InputEvent::Type::Background), rt);
  // Read without a beginFrame() in between: the state is gone as soon as Background has been
  // applied.
  EXPECT_FALSE(rt.input().gamepad().connected);
  f.apply(pad(state), rt);
  EXPECT_FALSE(rt.input().gamepad().connected);
  f.apply(ev(InputEvent::Type::Foreground), rt);
  f.apply(pad(state), rt);
  EXPECT_TRUE(rt.input().gamepad().connected);
}

TEST(InputFeeder, OnlyStartAndBackStandForKeys) {
  struct Case {
    int button;
    int key;  // 0: the button presses no key
  } cases[] = {{GamepadState::Start, Key::Escape}, {GamepadState::Back, 'p'}, {GamepadState::A, 0},
               {GamepadState::B, 0},           {GamepadState::X, 0},        {GamepadState::DpadLeft, 0},
               {GamepadState::DpadUp, 0},      {GamepadState::RightShoulder, 0}};
  for (const Case& c : cases) {
    // A new runtime for each row keeps a key pressed by one button out of the next row's
    // anyKeyDown().
    test::TestRuntime rt;
    InputFeeder f;
    f.apply(button(c.button, true), rt);
    rt.input().beginFrame();
    // For rows with key 0 this demands that no key at all went down.
    EXPECT_EQ(rt.input().anyKeyDown(), c.key != 0) << c.button;
    if (c.key != 0) {
      EXPECT_TRUE(rt.input().keyDown(c.key)) << c.button;
      f.apply(button(c.button, false), rt);
      rt.input().beginFrame();
      EXPECT_TRUE(rt.input().keyUp(c.key)) << c.button;
    }
  }
}

TEST(InputFeeder, TiltIsEmulatedWithKeysAndRightDrag) {
  test::TestRuntime rt;
  InputFeeder f;
  // Q and E shift gears: they leave the tilt alone.
  f.apply(key('q', true), rt);
  f.apply(key('e', true), rt);
  f.endOfEvents(rt);
  EXPECT_EQ(f.emulatedTilt(), (Vec3{0, 0, -1}));
  f.apply(key('q', false), rt);
  f.apply(key('e', false), rt);
  f.apply(key('z', true), rt);
  f.endOfEvents(rt);
  rt.input().beginFrame();
  // The emulated vector keeps length 1: x is -0.5, so z is -sqrt(1 - 0.25), about -0.866.
  EXPECT_FLOAT_EQ(rt.input().acceleration().x, -InputFeeder::kKeyTilt);
  EXPECT_NEAR(rt.input().acceleration().z, -std::sqrt(1 - 0.25f), 1e-5f);
  EXPECT_TRUE(rt.input().keyHeld('z'));  // still an ordinary key too
  f.apply(key('x', true), rt);
  f.endOfEvents(rt);
  EXPECT_EQ(f.emulatedTilt(), (Vec3{0, 0, -1})) << "both held cancel out";
  // With z up and x still down, the tilt swings to the other side without a new press of x.
  f.apply(key('z', false), rt);
  f.endOfEvents(rt);
  EXPECT_FLOAT_EQ(f.emulatedTilt().x, InputFeeder::kKeyTilt);
  f.apply(key('x', false), rt);
  InputEvent press = ev(InputEvent::Type::MouseButton);
  press.code = 1;
  press.down = true;
  press.position = {600, 360};
  f.apply(press, rt);
  InputEvent move = ev(InputEvent::Type::MouseMove);
  // Tilt is measured from where the drag began: half of kDragForFullTilt to the right of 600 gives
  // x = 0.5.
  move.position = {600 + InputFeeder::kDragForFullTilt * 0.5f, 360};
  f.apply(move, rt);
  f.endOfEvents(rt);
  EXPECT_NEAR(f.emulatedTilt().x, 0.5f, 1e-5f);
  press.down = false;
  f.apply(press, rt);
  // The release itself levels the tilt, with no endOfEvents() needed.
  EXPECT_EQ(f.emulatedTilt(), (Vec3{0, 0, -1}));
  // A real sensor takes over: no emulation, its readings pass through.
  InputFeeder device(false);
  // The x key is down here as well, so the reading below would differ if emulation still took
  // part.
  device.apply(key('x', true), rt);
  InputEvent acc = ev(InputEvent::Type::Accelerometer);
  acc.acceleration = {0.2f, -0.5f, -0.8f};
  device.apply(acc, rt);
  device.endOfEvents(rt);
  rt.input().beginFrame();
  EXPECT_EQ(rt.input().acceleration(), (Vec3{0.2f, -0.5f, -0.8f}));
}

TEST(InputFeeder, BackgroundAndQuitReachTheRuntime) {
  test::TestRuntime rt;
  InputFeeder f;
  f.apply(key(Key::Up, true), rt);
  rt.input().beginFrame();
  ASSERT_TRUE(rt.input().keyHeld(Key::Up));
  f.apply(ev(InputEvent::Type::Background), rt);
  EXPECT_TRUE(rt.inBackground());
  // inBackground() changes with the event, but the dropped key is looked at after the next frame
  // has begun.
  rt.input().beginFrame();
  EXPECT_FALSE(rt.input().keyHeld(Key::Up));  // nothing stays held while away
  f.apply(ev(InputEvent::Type::Foreground), rt);
  EXPECT_FALSE(rt.inBackground());
  f.apply(ev(InputEvent::Type::Quit), rt);
  EXPECT_TRUE(rt.app().quitRequested());
}

}  // namespace
}  // namespace g51
