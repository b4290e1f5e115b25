#pragma once
// One input event from the window system, in plain terms the engine can consume: no SDL
// types, so the loop and the tests read them without the SDL headers.
#include <string>

#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace g51 {

struct InputEvent {
  enum class Type {
    MouseButton,       ///< `code` button (0 left, 1 right, 2 middle), `down`, `position`
    MouseMove,         ///< `position`
    FingerDown,        ///< `id` finger (0 and up), `position` normalised 0..1, y down
    FingerUp,
    FingerMove,
    KeyDown,           ///< `code` in Key terms (platform/input/Input.h)
    KeyUp,
    Text,              ///< `text` typed, UTF-8
    WindowResized,     ///< `width` x `height` drawable pixels
    Background,        ///< the app lost the screen: pause, silence, flush
    Foreground,        ///< the app is back
    Quit,
    ControllerButton,  ///< `id` controller, `code` button (SDL order), `down`
    Gamepad,           ///< `gamepad`: the first controller as it is now, once a frame
    Accelerometer,     ///< `acceleration` in g, screen axes (see AccelerometerRemap)
  };
  Type type = Type::Quit;
  int id = 0;
  int code = 0;
  bool down = false;
  Vec2 position;      ///< mouse: drawable pixels from the top-left; finger: 0..1
  Vec3 acceleration;
  GamepadState gamepad;
  int width = 0, height = 0;
  std::string text;

  /// A state read every frame (the gamepad, the accelerometer) rather than something that
  /// happened: it says nothing about whether anyone is there.
  bool isReading() const { return type == Type::Gamepad || type == Type::Accelerometer; }
};

}  // namespace g51
