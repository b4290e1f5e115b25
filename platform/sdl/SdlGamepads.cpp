/*
 * Keeps the open controllers in the order they were added and samples the front one on demand.
 * When that one is unplugged, the next in the list takes its place. Each entry stands for one SDL
 * reference, given back on removal or in the destructor.
 */
#include "platform/sdl/SdlGamepads.h"

#include <algorithm>

namespace g51 {

namespace {

// GamepadState keeps SDL's own axis and button order.
static_assert(int{GamepadState::AxisCount} == int{SDL_CONTROLLER_AXIS_MAX});
// read() casts its loop counters straight to SDL's enums, so a shifted entry would fill the wrong
// axis or button; these checks stop the build instead.
static_assert(int{GamepadState::LeftTrigger} == int{SDL_CONTROLLER_AXIS_TRIGGERLEFT});
static_assert(int{GamepadState::DpadRight} == int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
static_assert(int{GamepadState::Start} == int{SDL_CONTROLLER_BUTTON_START});

// The instance id stays with a controller while it is connected, whereas device indices can shift
// as others come and go.
SDL_JoystickID instanceOf(SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); }

}  // namespace

SdlGamepads::SdlGamepads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::added(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  // Opening one already open hands back the same controller with one more reference.
  const SDL_JoystickID id = instanceOf(c);
  if (std::any_of(controllers_.begin(), controllers_.end(), [&](SDL_GameController* o) { return instanceOf(o) == id; })) {
    // Gives back the extra reference, so that the single close in removed() really closes the
    // controller.
    SDL_GameControllerClose(c);
    return;
  }
  controllers_.push_back(c);
}

void SdlGamepads::removed(SDL_JoystickID instance) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](SDL_GameController* c) { return instanceOf(c) == instance; });
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(*it);
  controllers_.erase(it);
}

GamepadState SdlGamepads::read() const {
  GamepadState s;
  if (controllers_.empty()) return s;
  SDL_GameController* c = controllers_.front();
  s.connected = true;
  for (int a = 0; a < GamepadState::AxisCount; ++a) {
    // SDL's range is -32768 to 32767, so a stick at full negative gives about -1.00003 and the
    // clamp below brings it to -1.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a))) / 32767.0f;
    const bool trigger = a == GamepadState::LeftTrigger || a == GamepadState::RightTrigger;
    s.axes[a] = trigger ? clamp01(v) : clampf(v, -1.0f, 1.0f);
  }
  for (int b = 0; b < GamepadState::ButtonCount; ++b)
    s.buttons[b] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
  return s;
}

}  // namespace g51
