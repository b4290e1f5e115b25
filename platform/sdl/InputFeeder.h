#pragma once
// Applies window-system events to a Runtime: pointers and keys into its input queue
// (window pixels converted to canvas units), the drawable size into its screen, app
// lifecycle and quit. It also stands in for missing devices: a game controller drives
// through the keyboard keys (sticks and triggers past a threshold hold arrow keys), and
// on a desktop without an accelerometer tilt is emulated with Q / E or a right-button
// drag.
#include <array>

#include "platform/math/Vec.h"
#include "platform/sdl/InputEvent.h"

namespace g51 {

class Runtime;

class InputFeeder {
 public:
  /// How far a right-button drag tilts: canvas units for a full 1 g sideways.
  static constexpr float kDragForFullTilt = 300.0f;
  /// Sideways tilt while Q or E is held, in g.
  static constexpr float kKeyTilt = 0.5f;

  /// `emulateTilt` false when a real accelerometer feeds the runtime.
  explicit InputFeeder(bool emulateTilt = true) : emulateTilt_(emulateTilt) {}

  void apply(const InputEvent& e, Runtime& rt);
  /// Once per frame after the events: hands the (emulated) tilt to the input.
  void endOfEvents(Runtime& rt);
  Vec3 emulatedTilt() const;

 private:
  void controllerKey(int slot, bool down, int key, Runtime& rt);
  void axis(int axisIndex, float value, Runtime& rt);

  bool emulateTilt_;
  bool tiltLeft_ = false, tiltRight_ = false;
  bool dragging_ = false;
  Vec2 dragStart_, dragNow_;
  /// Keys held on behalf of the controller: left, right, up, down (sticks and triggers).
  std::array<bool, 4> axisKeys_{};
};

}  // namespace g51
