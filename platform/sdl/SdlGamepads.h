#pragma once
// The game controllers SDL hands out, opened as they are plugged in. Once a frame the
// front end reads the first one into a GamepadState for the input snapshot, so the
// driving controls see the sticks and triggers as the analog values they are.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/Input.h"

namespace g51 {

class SdlGamepads {
 public:
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// SDL_CONTROLLERDEVICEADDED: opens the controller at `deviceIndex` (once, however
  /// often SDL announces it).
  void added(int deviceIndex);
  /// SDL_CONTROLLERDEVICEREMOVED: closes the controller with this instance id.
  void removed(SDL_JoystickID instance);
  size_t count() const { return controllers_.size(); }

  /// The first open controller as it is now: sticks -1..1 (y down, as SDL reports them),
  /// triggers 0..1, the buttons. `connected` false when none is open.
  GamepadState read() const;

 private:
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace g51
