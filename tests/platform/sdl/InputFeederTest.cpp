#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/sdl/InputFeeder.h"

namespace g51 {
namespace {

InputEvent ev(InputEvent::Type t) {
  InputEvent e;
  e.type = t;
  return e;
}

InputEvent axis(int code, float value) {
  InputEvent e = ev(InputEvent::Type::ControllerAxis);
  e.code = code;
  e.value = value;
  return e;
}

InputEvent key(int code, bool down) {
  InputEvent e = ev(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
  e.code = code;
  e.down = down;
  return e;
}

TEST(InputFeeder, PointersArriveInCanvasUnits) {
  Runtime rt;
  InputFeeder f;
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
  EXPECT_EQ(rt.input().mousePosition(), (Vec2{640, 540}));
  const Pointer* touch = rt.input().pointer(0);
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->held);
  EXPECT_EQ(touch->position, (Vec2{320, 180}));
}

TEST(InputFeeder, ControllerSticksHoldArrowKeysWithHysteresis) {
  Runtime rt;
  InputFeeder f;
  struct Step {
    float x;
    bool right, left;
  } steps[] = {{0.4f, false, false}, {0.6f, true, false}, {0.35f, true, false},
               {0.2f, false, false}, {-0.7f, false, true}, {0.0f, false, false}};
  for (const Step& s : steps) {
    f.apply(axis(0, s.x), rt);
    rt.input().beginFrame();
    EXPECT_EQ(rt.input().keyHeld(Key::Right), s.right) << s.x;
    EXPECT_EQ(rt.input().keyHeld(Key::Left), s.left) << s.x;
  }
  f.apply(axis(5, 0.9f), rt);  // right trigger: throttle
  InputEvent a = ev(InputEvent::Type::ControllerButton);
  a.code = 0;
  a.down = true;
  f.apply(a, rt);
  rt.input().beginFrame();
  EXPECT_TRUE(rt.input().keyHeld(Key::Up));
  EXPECT_TRUE(rt.input().keyDown(Key::Space));
}

TEST(InputFeeder, TiltIsEmulatedWithKeysAndRightDrag) {
  Runtime rt;
  InputFeeder f;
  f.apply(key('q', true), rt);
  f.endOfEvents(rt);
  rt.input().beginFrame();
  EXPECT_FLOAT_EQ(rt.input().acceleration().x, -InputFeeder::kKeyTilt);
  EXPECT_NEAR(rt.input().acceleration().z, -std::sqrt(1 - 0.25f), 1e-5f);
  EXPECT_TRUE(rt.input().keyHeld('q'));  // still an ordinary key too
  f.apply(key('q', false), rt);
  InputEvent press = ev(InputEvent::Type::MouseButton);
  press.code = 1;
  press.down = true;
  press.position = {600, 360};
  f.apply(press, rt);
  InputEvent move = ev(InputEvent::Type::MouseMove);
  move.position = {600 + InputFeeder::kDragForFullTilt * 0.5f, 360};
  f.apply(move, rt);
  f.endOfEvents(rt);
  EXPECT_NEAR(f.emulatedTilt().x, 0.5f, 1e-5f);
  press.down = false;
  f.apply(press, rt);
  EXPECT_EQ(f.emulatedTilt(), (Vec3{0, 0, -1}));
  // A real sensor takes over: no emulation, its readings pass through.
  InputFeeder device(false);
  device.apply(key('e', true), rt);
  InputEvent acc = ev(InputEvent::Type::Accelerometer);
  acc.acceleration = {0.2f, -0.5f, -0.8f};
  device.apply(acc, rt);
  device.endOfEvents(rt);
  rt.input().beginFrame();
  EXPECT_EQ(rt.input().acceleration(), (Vec3{0.2f, -0.5f, -0.8f}));
}

TEST(InputFeeder, BackgroundAndQuitReachTheRuntime) {
  Runtime rt;
  InputFeeder f;
  f.apply(key(Key::Up, true), rt);
  rt.input().beginFrame();
  ASSERT_TRUE(rt.input().keyHeld(Key::Up));
  f.apply(ev(InputEvent::Type::Background), rt);
  EXPECT_TRUE(rt.inBackground());
  rt.input().beginFrame();
  EXPECT_FALSE(rt.input().keyHeld(Key::Up));  // nothing stays held while away
  f.apply(ev(InputEvent::Type::Foreground), rt);
  EXPECT_FALSE(rt.inBackground());
  f.apply(ev(InputEvent::Type::Quit), rt);
  EXPECT_TRUE(rt.app().quitRequested());
}

}  // namespace
}  // namespace g51
