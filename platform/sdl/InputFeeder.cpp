#include "platform/sdl/InputFeeder.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace g51 {

namespace {

/// The key a controller button also presses; 0 for the buttons that only drive.
int buttonKey(int button) {
  switch (button) {
    case GamepadState::Start: return Key::Escape;
    case GamepadState::Back: return 'p';
    default: return 0;
  }
}

}  // namespace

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
      if (emulateTilt_ && e.code == kTiltLeftKey) tiltLeft_ = e.down;
      if (emulateTilt_ && e.code == kTiltRightKey) tiltRight_ = e.down;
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
      in.setGamepad(GamepadState{});  // nothing stays held while away
      break;
    case T::Foreground:
      if (rt.inBackground()) rt.setBackground(false);
      break;
    case T::Quit:
      rt.app().quit(0);
      break;
    case T::ControllerButton:
      if (int key = buttonKey(e.code)) {
        if (e.down) in.queueKeyDown(key);
        else in.queueKeyUp(key);
      }
      break;
    case T::Gamepad:
      if (!rt.inBackground()) in.setGamepad(e.gamepad);
      break;
    case T::Accelerometer:
      // A real reading: this device has an accelerometer after all (a browser learns so
      // only from its first motion event), so the keys stop standing in for it.
      emulateTilt_ = false;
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
