/*
 * Translates contiguous ranges by offset first, then single keys by a switch, and last lets
 * printable ASCII through unchanged.
 */
#include "platform/sdl/KeyMap.h"

#include "platform/input/Input.h"

namespace g51 {

int KeyMap::fromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(k);
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + static_cast<int>(k - SDLK_F1);
  // SDL places keypad 0 after 9, so it needs its own case below; keypad 5 gives '1' + 4, which is
  // '5'.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + static_cast<int>(k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0: return '0';
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LEFT: return Key::Left;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back button closes like Escape
    default: break;
  }
  // Printable punctuation keeps its ASCII code.
  if (k > 32 && k < 127) return static_cast<int>(k);
  // Keys without a character, such as Caps Lock, carry SDL's scancode bit (1 << 30), far above
  // 126, and end here.
  return 0;
}

}  // namespace g51
