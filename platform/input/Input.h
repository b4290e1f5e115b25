#pragma once
// Input as one snapshot per frame. Front ends and the script runner queue events at any
// time; beginFrame() applies them, so every component of a frame sees the same state.
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace g51 {

/// Key codes: printable keys are their lowercase ASCII code; the rest are fixed numbers.
namespace Key {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127;
constexpr int Up = 273, Down = 274, Right = 275, Left = 276;
constexpr int RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306;
constexpr int F1 = 282;
}  // namespace Key

/// The mouse is the pointer with this id; touch fingers use 0 and up.
constexpr int kMousePointerId = -1;

struct Pointer {
  int id = kMousePointerId;
  Vec2 position;              ///< canvas units, origin bottom-left
  bool held = false;          ///< a button (mouse) or the finger (touch) is down
  int button = 0;             ///< which mouse button is held or was pressed
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  /// An up came before a down within this frame (a quick re-press): the release belongs to
  /// the earlier press and is handled first.
  bool releasedBeforePress = false;
  Vec2 releasePosition;       ///< where the last release of this frame happened
};

/// An SDL game controller as the front end last saw it. Indices follow SDL's own order
/// (SDL_GameControllerAxis, SDL_GameControllerButton). Sticks read -1..1, triggers 0..1.
struct GamepadState {
  enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, AxisCount };
  enum Button { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
                DpadUp, DpadDown, DpadLeft, DpadRight, ButtonCount };
  bool connected = false;
  float axes[AxisCount] = {};
  bool buttons[ButtonCount] = {};
};

class Input {
 public:
  bool keyDown(int key) const;  ///< went down this frame
  bool keyHeld(int key) const;
  bool keyUp(int key) const;    ///< went up this frame
  bool anyKeyDown() const { return !keysDown_.empty(); }
  /// Mouse button `button` went down this frame.
  bool pointerButtonDown(int button) const;
  bool pointerButtonHeld(int button) const;
  /// The primary pointer went down this frame: mouse button 0, or a finger landing on a touch
  /// screen (a tap is a click there).
  bool primaryPressDown() const;
  Vec2 mousePosition() const { return mouse_.position; }
  /// Every pointer known this frame: the mouse first, then touches in id order.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(int id) const;
  /// Device acceleration in units of standard gravity (g); device flat and still reads (0, 0, -1).
  Vec3 acceleration() const { return acceleration_; }
  /// The first connected game controller (connected false when there is none).
  const GamepadState& gamepad() const { return gamepad_; }
  /// Set by the front end whenever the controller changes; readers clamp the values.
  void setGamepad(const GamepadState& state) { gamepad_ = state; }
  /// Text typed this frame, for input fields.
  const std::string& typedText() const { return typedText_; }

  // Feeding, from a front end or the script runner; applied at the next beginFrame().
  void queueKeyDown(int key);
  void queueKeyUp(int key);
  void queueMouseMove(Vec2 position);
  void queueMouseButton(int button, bool down, Vec2 position);
  void queueTouch(int id, bool down, Vec2 position);
  void queueTouchMove(int id, Vec2 position);
  /// Non-finite readings are dropped (the previous reading stays) and each axis is limited
  /// to +-20 g, so a broken sensor cannot feed NaN into the car.
  void setAcceleration(const Vec3& g);
  void queueText(const std::string& utf8);
  /// Drops every held key and pointer (the app went to the background).
  void releaseAll();

  void beginFrame();

 private:
  struct Queued {
    enum Kind { KeyDown, KeyUp, MouseMove, MouseButton, Touch, TouchMove } kind;
    int code = 0;
    bool down = false;
    Vec2 position;
  };
  std::vector<Queued> queue_;
  std::vector<int> keysHeld_, keysDown_, keysUp_;
  Pointer mouse_;
  bool mouseSeen_ = false;
  std::vector<int> mouseButtonsHeld_, mouseButtonsDown_;
  std::vector<Pointer> touches_;
  std::vector<Pointer> pointers_;
  Vec3 acceleration_{0, 0, -1};
  GamepadState gamepad_;
  std::string pendingText_, typedText_;
};

}  // namespace g51
