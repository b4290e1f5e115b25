#pragma once
// SDL key codes to the engine's key codes (platform/input Key): letters as lowercase
// ASCII, digits, space, return, escape and the other control characters as themselves,
// arrows, shifts, controls and function keys as the fixed numbers. 0 for keys we ignore.
#include <SDL2/SDL_keycode.h>

namespace g51 {

class KeyMap {
 public:
  static int fromSdl(SDL_Keycode key);
};

}  // namespace g51
