#pragma once
// Applies window-system events to a Runtime: pointers and keys into its input queue
// (window pixels converted to canvas units), the drawable size into its screen, app
// lifecycle and quit. The game controller's state goes into the input as it is (the
// driving controls read its sticks, triggers and buttons); only two of its buttons also
// stand for keys, so menus stay reachable: Start is Escape and Back is P. On a desktop
// without an accelerometer tilt is emulated with Z / X or a right-button drag (keys no
// control uses for anything else).
#include "platform/math/Vec.h"
#include "platform/sdl/InputEvent.h"

namespace g51 {

class Runtime;

class InputFeeder {
 public:
  /// How far a right-button drag tilts: canvas units for a full 1 g sideways.
  static constexpr float kDragForFullTilt = 300.0f;
  /// Sideways tilt while Z (left) or X (right) is held, in g.
  static constexpr float kKeyTilt = 0.5f;
  static constexpr int kTiltLeftKey = 'z', kTiltRightKey = 'x';

  /// `emulateTilt` false when a real accelerometer feeds the runtime.
  explicit InputFeeder(bool emulateTilt = true) : emulateTilt_(emulateTilt) {}

  void apply(const InputEvent& e, Runtime& rt);
  /// Once per frame after the events: hands the (emulated) tilt to the input.
  void endOfEvents(Runtime& rt);
  Vec3 emulatedTilt() const;

 private:
  bool emulateTilt_;
  bool tiltLeft_ = false, tiltRight_ = false;
  bool dragging_ = false;
  Vec2 dragStart_, dragNow_;
};

}  // namespace g51
