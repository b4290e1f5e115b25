#pragma once
// The on-screen driving controls, one per scene. Its buttons (HoldButton, each held by its
// own pointer) and, on desktop, the keyboard and a game controller keep five values up to
// date; the game's input bridge reads them every physics step:
//   throttle()   0..1   Throttle button, Up / W, right trigger
//   brake()      0..1   Brake button, Down / S, left trigger
//   handbrake()  0..1   Handbrake button, Space, controller A
//   steering()   -1..1  SteerLeft / SteerRight buttons, Left / A, Right / D, left stick
//   boostHeld()         Boost button, either Shift, controller B or X
// Gear shifts (manual gearbox): ShiftUp / ShiftDown buttons, E / Q, the shoulder buttons;
// counted in shiftUpCount() / shiftDownCount() for the car's PanelShiftInput.
// The values are worked out when read, so a physics step sees this frame's keys.
#include "platform/core/Component.h"

namespace g51 {

class HoldButton;
class Scene;
class SceneObject;

class ControlPanel : public Component {
 public:
  static constexpr const char* kClassName = "ControlPanel";
  const char* className() const override { return kClassName; }

  Ref<HoldButton> throttleButton;
  Ref<HoldButton> brakeButton;
  Ref<HoldButton> leftButton;
  Ref<HoldButton> rightButton;
  Ref<HoldButton> handbrakeButton;
  Ref<HoldButton> boostButton;
  Ref<HoldButton> shiftUpButton;
  Ref<HoldButton> shiftDownButton;
  bool useKeyboard = true;
  bool useGamepad = true;
  float gamepadDeadZone = 0.15f;  ///< stick travel ignored around the centre

  float throttle() const;
  float brake() const;
  float handbrake() const;
  float steering() const;
  bool boostHeld() const;
  long shiftUpCount() const { return shiftUps_; }
  long shiftDownCount() const { return shiftDowns_; }

  /// The standard layout under a canvas object: steering buttons bottom left, pedals bottom
  /// right, handbrake and boost above the pedals, gear buttons beside them. Objects are
  /// named "ControlPanel", "Throttle", "Brake", "SteerLeft", "SteerRight", "Handbrake",
  /// "Boost", "ShiftUp", "ShiftDown".
  static ControlPanel& build(Scene& scene, SceneObject& canvas);

  void onUpdate() override;

 private:
  long shiftUps_ = 0, shiftDowns_ = 0;
  long seenUpPresses_ = 0, seenDownPresses_ = 0;
  bool padUpWas_ = false, padDownWas_ = false;
};

}  // namespace g51
