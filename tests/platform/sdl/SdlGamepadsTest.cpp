/*
 * Checks SdlGamepads against a virtual controller attached through SDL. Raw axis and button values
 * are set on the device, SDL_GameControllerUpdate() makes SDL take them in, and read() returns
 * them as a GamepadState. Controllers come in by device index through added() and go out by
 * instance id through removed().
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdl/SdlGamepads.h"

namespace g51 {
namespace {

// An SDL virtual controller stands in for a plugged-in one: SDL maps it like any
// controller it knows, so reading it goes through the same calls as a real device.
class VirtualController {
 public:
  VirtualController() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index_ = SDL_JoystickAttachVirtualEx(&d);
    // A failed attach gives a negative index; joystick_ then stays null and ok() reports it.
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  // Closes the handle before detaching the device, and skips whichever step the constructor did
  // not reach.
  ~VirtualController() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  bool ok() const { return joystick_ != nullptr; }
  int index() const { return index_; }
  // The instance id stays with the device while it is attached, whereas a device index can shift
  // as others come and go.
  SDL_JoystickID instance() const { return SDL_JoystickInstanceID(joystick_); }
  void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(SdlGamepads, ReadsTheFirstControllerAsAnalogValues) {
  SdlGamepads pads;
  EXPECT_FALSE(pads.read().connected);
  VirtualController vc;
  ASSERT_TRUE(vc.ok()) << SDL_GetError();
  pads.added(vc.index());
  pads.added(vc.index());  // SDL announces a controller present at start-up again
  EXPECT_EQ(pads.count(), 1u);

  vc.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  vc.axis(SDL_CONTROLLER_AXIS_LEFTY, 16384);
  vc.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  vc.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 8192);
  vc.button(SDL_CONTROLLER_BUTTON_B, true);
  vc.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  SDL_GameControllerUpdate();
  GamepadState s = pads.read();
  EXPECT_TRUE(s.connected);
  // -32768 / 32767 falls just below -1, so the full left position shows the limit at work.
  EXPECT_FLOAT_EQ(s.axes[GamepadState::LeftX], -1.0f) << "limited to -1";
  // 16384 / 32767 is about 0.50002, hence the tolerance.
  EXPECT_NEAR(s.axes[GamepadState::LeftY], 0.5f, 1e-3f);
  EXPECT_NEAR(s.axes[GamepadState::RightX], 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.axes[GamepadState::RightTrigger], 1.0f);
  EXPECT_GT(s.axes[GamepadState::LeftTrigger], 0.0f);
  EXPECT_LT(s.axes[GamepadState::LeftTrigger], 1.0f);
  EXPECT_TRUE(s.buttons[GamepadState::B]);
  EXPECT_TRUE(s.buttons[GamepadState::LeftShoulder]);
  EXPECT_FALSE(s.buttons[GamepadState::A]);
  EXPECT_FALSE(s.buttons[GamepadState::Start]);

  pads.removed(vc.instance() + 1000);  // someone else's controller
  EXPECT_TRUE(pads.read().connected);
  pads.removed(vc.instance());
  EXPECT_EQ(pads.count(), 0u);
  EXPECT_FALSE(pads.read().connected);
}

}  // namespace
}  // namespace g51
