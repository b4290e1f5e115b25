#pragma once
// Drains SDL's event queue into InputEvents, once a frame. Also owns what SDL hands out
// as devices: game controllers as they are plugged in, and the first accelerometer.
// Controller buttons come through as events (so a press shorter than a frame still
// counts); sticks and triggers are read once a frame into one Gamepad event.
#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/BrowserMotion.h"
#include "platform/sdl/InputEvent.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlWindow.h"

namespace g51 {

class SdlEventPump {
 public:
  explicit SdlEventPump(const SdlWindow& window);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  /// Everything that happened since the last call, in order. Ends with one Gamepad
  /// event (connected false without a controller) and one Accelerometer event when the
  /// device has a sensor (in a browser: once the page has had a device-motion event).
  std::vector<InputEvent> poll();
  /// Desktop focus loss counts as going to the background unless turned off (scripted
  /// runs under a virtual display have no window manager to give focus back).
  void setPauseOnFocusLoss(bool on) { pauseOnFocusLoss_ = on; }
  bool hasAccelerometer() const { return sensor_ != nullptr; }
  /// Translates one SDL event; nullopt for events we ignore. Public for tests.
  std::optional<InputEvent> translate(const SDL_Event& e);

 private:
  int fingerSlot(SDL_FingerID finger, bool allocate);
  void releaseFinger(SDL_FingerID finger);

  const SdlWindow& window_;
  SDL_Sensor* sensor_ = nullptr;
#ifdef __EMSCRIPTEN__
  BrowserMotion motion_;  ///< the page's device-motion events stand in for SDL's sensor
#endif
  SdlGamepads gamepads_;
  std::vector<SDL_FingerID> fingers_;  ///< slot index = our finger id; 0 = free
  std::vector<bool> fingerUsed_;
  bool pauseOnFocusLoss_ = true;
};

}  // namespace g51
