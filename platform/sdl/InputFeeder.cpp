#include "platform/sdl/InputFeeder.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace g51 {

namespace {

// SDL_GameControllerAxis and SDL_GameControllerButton values, spelled out so this file
// needs no SDL header.
constexpr int kAxisLeftX = 0, kAxisTriggerLeft = 4, kAxisTriggerRight = 5;
constexpr int kButtonA = 0, kButtonB = 1, kButtonX = 2, kButtonStart = 6;
constexpr int kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;

// Press past 0.5, release under 0.3, so a stick resting near the threshold cannot chatter.
constexpr float kPress = 0.5f, kRelease = 0.3f;

int buttonKey(int button) {
  switch (button) {
    case kButtonA: return Key::Space;
    case kButtonB: return Key::Escape;
    case kButtonX: return Key::LeftShift;
    case kButtonStart: return 'p';
    case kDpadUp: return Key::Up;
    case kDpadDown: return Key::Down;
    case kDpadLeft: return Key::Left;
    case kDpadRight: return Key::Right;
    default: return 0;
  }
}

}  // namespace

void InputFeeder::controllerKey(int slot, bool down, int key, Runtime& rt) {
  bool& held = axisKeys_[static_cast<size_t>(slot)];
  if (held == down) return;
  held = down;
  if (down) rt.input().queueKeyDown(key);
  else rt.input().queueKeyUp(key);
}

void InputFeeder::axis(int a, float v, Runtime& rt) {
  auto update = [&](int slot, int key, float amount) {
    bool held = axisKeys_[static_cast<size_t>(slot)];
    controllerKey(slot, held ? amount > kRelease : amount > kPress, key, rt);
  };
  if (a == kAxisLeftX) {
    update(0, Key::Left, -v);
    update(1, Key::Right, v);
  } else if (a == kAxisTriggerRight) {
    update(2, Key::Up, v);
  } else if (a == kAxisTriggerLeft) {
    update(3, Key::Down, v);
  }
}

void InputFeeder::apply(const InputEvent& e, Runtime& rt) {
  Input& in = rt.input();
  Screen& screen = rt.screen();
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseButton: {
      Vec2 p = screen.pixelsToCanvas(e.position.x, e.position.y);
      if (e.code == 1 && emulateTilt_) {
        dragging_ = e.down;
        dragStart_ = dragNow_ = p;
      }
      in.queueMouseButton(e.code, e.down, p);
      break;
    }
    case T::MouseMove: {
      Vec2 p = screen.pixelsToCanvas(e.position.x, e.position.y);
      dragNow_ = p;
      in.queueMouseMove(p);
      break;
    }
    case T::FingerDown:
    case T::FingerUp:
    case T::FingerMove: {
      Vec2 p = screen.pixelsToCanvas(e.position.x * static_cast<float>(screen.widthPx),
                                     e.position.y * static_cast<float>(screen.heightPx));
      if (e.type == T::FingerMove) in.queueTouchMove(e.id, p);
      else in.queueTouch(e.id, e.type == T::FingerDown, p);
      break;
    }
    case T::KeyDown:
    case T::KeyUp:
      if (emulateTilt_ && e.code == 'q') tiltLeft_ = e.down;
      if (emulateTilt_ && e.code == 'e') tiltRight_ = e.down;
      if (e.down) in.queueKeyDown(e.code);
      else in.queueKeyUp(e.code);
      break;
    case T::Text:
      in.queueText(e.text);
      break;
    case T::WindowResized:
      if (e.width > 0 && e.height > 0) {
        screen.widthPx = e.width;
        screen.heightPx = e.height;
      }
      break;
    case T::Background:
      if (!rt.inBackground()) rt.setBackground(true);
      tiltLeft_ = tiltRight_ = dragging_ = false;
      axisKeys_ = {};
      break;
    case T::Foreground:
      if (rt.inBackground()) rt.setBackground(false);
      break;
    case T::Quit:
      rt.app().quit(0);
      break;
    case T::ControllerAxis:
      axis(e.code, e.value, rt);
      break;
    case T::ControllerButton:
      if (int key = buttonKey(e.code)) {
        if (e.down) in.queueKeyDown(key);
        else in.queueKeyUp(key);
      }
      break;
    case T::Accelerometer:
      in.setAcceleration(e.acceleration);
      break;
  }
}

Vec3 InputFeeder::emulatedTilt() const {
  float x = 0, y = 0;
  if (tiltLeft_ != tiltRight_) x = tiltRight_ ? kKeyTilt : -kKeyTilt;
  if (dragging_) {
    x = clampf(x + (dragNow_.x - dragStart_.x) / kDragForFullTilt, -1, 1);
    y = clampf((dragNow_.y - dragStart_.y) / kDragForFullTilt, -1, 1);
  }
  // Tipped from lying flat: what is left of gravity points down through the screen.
  float z2 = 1 - x * x - y * y;
  return {x, y, -std::sqrt(z2 > 0 ? z2 : 0)};
}

void InputFeeder::endOfEvents(Runtime& rt) {
  if (emulateTilt_) rt.input().setAcceleration(emulatedTilt());
}

}  // namespace g51
