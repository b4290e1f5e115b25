/*
 * Turns key and controller state into smoothed driver inputs and writes them to the vehicle's bus.
 * Each update first collects targets from both devices, then moves the stored steering and pedal
 * positions toward them at limited rates, and write() sends the result as fixed-point numbers.
 * Gear steps take another route: they are added to a request that the model clears when it reads
 * it. Without a live vehicle an update does nothing, so positions do not ramp unseen.
 */
#include "platform/vehicle_sim/SimKeyboardInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleModel.h"

namespace g51 {

namespace {

using Bus = VehicleStateBus;

/// Moves `value` toward `target` by at most `step`.
float approach(float value, float target, float step) {
  // The min and max stop at the target instead of overshooting it; step must not be negative, or
  // the value would move away.
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

/// A controller axis limited to its range; a broken reading counts as centred.
float padAxis(const GamepadState& g, int axis, float lo) {
  const float v = g.axes[axis];
  return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f;
}

// Clamps before scaling, so a fraction of 1 or more becomes exactly kInputScale.
int32_t fixed(float fraction) {
  return static_cast<int32_t>(std::lround(std::clamp(fraction, -1.0f, 1.0f) * Bus::kInputScale));
}

}  // namespace

void SimKeyboardInput::onEnable() {
  if (!vehicle && attached()) vehicle = object().getComponentInParent<SimVehicle>();
}

// The reference can outlast its vehicle's place in the scene, so it is checked again on every use.
SimVehicle* SimKeyboardInput::liveVehicle() const {
  return vehicle && vehicle->attached() && !vehicle->destroyed() ? vehicle : nullptr;
}

void SimKeyboardInput::onUpdate() {
  SimVehicle* v = liveVehicle();
  if (!v) return;
  const Input& in = runtime().input();
  const float dt = std::max(0.0f, runtime().time().unscaledDeltaTime());
  const auto held = [&](int a, int b) { return in.keyHeld(a) || in.keyHeld(b); };

  const GamepadState* pad = useGamepad && in.gamepad().connected ? &in.gamepad() : nullptr;

  const bool left = held(Key::Left, 'a'), right = held(Key::Right, 'd');
  float steerTarget = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  float throttleTarget = held(Key::Up, 'w') ? 1.0f : 0.0f;
  float brakeTarget = held(Key::Down, 's') ? 1.0f : 0.0f;
  int gearSteps = (in.keyDown('e') ? 1 : 0) - (in.keyDown('q') ? 1 : 0);
  if (pad) {
    const float x = padAxis(*pad, GamepadState::LeftX, -1.0f);
    const float dead = std::clamp(gamepadDeadZone, 0.0f, 0.9f);
    // Rescales the travel beyond the dead zone so steering starts from 0 at its edge: with 0.15, a
    // stick at 0.575 gives 0.425 / 0.85 = 0.5. The cap of 0.9 above keeps the divisor from
    // reaching zero.
    if (std::fabs(x) > dead) steerTarget += std::copysign((std::fabs(x) - dead) / (1 - dead), x);
    if (pad->buttons[GamepadState::DpadLeft]) steerTarget -= 1;
    if (pad->buttons[GamepadState::DpadRight]) steerTarget += 1;
    steerTarget = std::clamp(steerTarget, -1.0f, 1.0f);
    throttleTarget = std::max(throttleTarget, padAxis(*pad, GamepadState::RightTrigger, 0.0f));
    brakeTarget = std::max(brakeTarget, padAxis(*pad, GamepadState::LeftTrigger, 0.0f));
    const bool up = pad->buttons[GamepadState::RightShoulder], down = pad->buttons[GamepadState::LeftShoulder];
    // Compares with the previous update's state, so a shoulder button held down counts as one
    // step.
    gearSteps += (up && !padUpWas_ ? 1 : 0) - (down && !padDownWas_ ? 1 : 0);
    padUpWas_ = up;
    padDownWas_ = down;
  } else {
    padUpWas_ = padDownWas_ = false;
  }
  // Steering toward the opposite side also uses the return rate. With the default rates and a 0.02
  // s frame, the wheel moves 0.08 outward or 0.12 back.
  const bool returning = steerTarget == 0 || steerTarget * steering_ < 0;
  steering_ = approach(steering_, steerTarget, (returning ? steerReturnRate : steerRate) * dt);
  throttle_ = approach(throttle_, throttleTarget, pedalRate * dt);
  brake_ = approach(brake_, brakeTarget, pedalRate * dt);
  // A level at or above the top wraps to 0, which also covers retarderLevels being lowered at run
  // time; with 0 or fewer levels it stays off.
  if (in.keyDown('r')) retarder_ = retarder_ >= std::max(0, retarderLevels) ? 0 : retarder_ + 1;
  write(*v, gearSteps);
}

void SimKeyboardInput::write(SimVehicle& v, int gearSteps) {
  const Input& in = runtime().input();
  Bus& bus = v.bus();
  bus.write(Bus::kInputChannel, Bus::kSteering, fixed(steering_));
  bus.write(Bus::kInputChannel, Bus::kThrottle, fixed(throttle_));
  bus.write(Bus::kInputChannel, Bus::kBrake, fixed(brake_));
  const bool padHandbrake = useGamepad && in.gamepad().connected && in.gamepad().buttons[GamepadState::A];
  bus.write(Bus::kInputChannel, Bus::kHandbrake, in.keyHeld(Key::Space) || padHandbrake ? Bus::kInputScale : 0);
  bus.write(Bus::kInputChannel, Bus::kClutch, in.keyHeld('c') ? Bus::kInputScale : 0);
  bus.write(Bus::kInputChannel, Bus::kRetarder, retarder_);
  // Several frames may pass before the model reads the request, so new steps add to the pending
  // ones: 1 waiting plus 1 gives 2. The inner clamp keeps an extreme bus value from overflowing
  // the addition.
  if (gearSteps != 0) {
    const int32_t pending = bus.read(Bus::kInputChannel, SimVehicleModel::kGearShiftRequest);
    bus.write(Bus::kInputChannel, SimVehicleModel::kGearShiftRequest,
              std::clamp(std::clamp<int32_t>(pending, -8, 8) + gearSteps, -8, 8));
  }
}

void SimKeyboardInput::onDisable() {
  // The pedals and the wheel are let go; the retarder is a lever that stays where it was
  // set, so switching the input off and on again (typing into a text field) keeps its level.
  steering_ = throttle_ = brake_ = 0;
  // The stored positions are cleared before this check, so the next enable starts from centre even
  // if the vehicle is gone.
  SimVehicle* v = liveVehicle();
  if (!v) return;
  Bus& bus = v->bus();
  for (int item : {Bus::kSteering, Bus::kThrottle, Bus::kBrake, Bus::kHandbrake, Bus::kClutch})
    bus.write(Bus::kInputChannel, item, 0);
}

}  // namespace g51
