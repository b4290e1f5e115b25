/*
 * Empties SDL's event queue through translate, in arrival order, and then appends what is sampled
 * rather than queued: the gamepad state and, where there is one, an accelerometer reading. Finger
 * slots and open controllers live on between polls, and translate updates them as events pass. An
 * event that yields no InputEvent can therefore still change state, so SDL events must reach
 * translate in order and without gaps.
 */
#include "platform/sdl/SdlEventPump.h"

#include <algorithm>

#include "platform/sdl/AccelerometerRemap.h"
#include "platform/sdl/KeyMap.h"

namespace g51 {

namespace {

// A failed window lookup gives a negative index and falls back to display 0. An orientation SDL
// does not know counts as portrait.
DisplayOrientation orientationOf(SDL_Window* w) {
  int display = SDL_GetWindowDisplayIndex(w);
  switch (SDL_GetDisplayOrientation(display < 0 ? 0 : display)) {
    case SDL_ORIENTATION_LANDSCAPE: return DisplayOrientation::Landscape;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DisplayOrientation::LandscapeFlipped;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DisplayOrientation::PortraitFlipped;
    default: return DisplayOrientation::Portrait;
  }
}

// SDL counts left, middle, right as 1, 2, 3; the game counts left, right, middle as 0, 1, 2, and
// the UI widgets act on 0.
int mouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
  }
}

}  // namespace

// The window is held by reference and must outlive the pump. An accelerometer that fails to open
// leaves sensor_ null, so the search goes on to the next one.
SdlEventPump::SdlEventPump(const SdlWindow& window) : window_(window) {
  SDL_InitSubSystem(SDL_INIT_SENSOR);
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) break;
    }
}

SdlEventPump::~SdlEventPump() {
  // The sensor has to be closed while its subsystem is still up.
  if (sensor_) SDL_SensorClose(sensor_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Maps SDL's finger id to a small index, or -1 when it is unknown and `allocate` is false. With A
// in slot 0 and B in slot 1, lifting A and landing C gives C slot 0 while B keeps 1. fingerUsed_
// alone says whether a slot is taken, since fingers_ keeps the old id after a lift.
int SdlEventPump::fingerSlot(SDL_FingerID f, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == f) return static_cast<int>(i);
  if (!allocate) return -1;
  // The lowest free slot, so ids stay small and a lifted finger's id is reused.
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerUsed_[i]) {
      fingers_[i] = f;
      fingerUsed_[i] = true;
      return static_cast<int>(i);
    }
  fingers_.push_back(f);
  fingerUsed_.push_back(true);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlEventPump::releaseFinger(SDL_FingerID f) {
  int s = fingerSlot(f, false);
  // The slot is marked free, not erased: erasing would shift the ids of fingers still down.
  if (s >= 0) fingerUsed_[static_cast<size_t>(s)] = false;
}

std::optional<InputEvent> SdlEventPump::translate(const SDL_Event& e) {
  InputEvent out;
  // Scales window coordinates to drawable pixels: with a 1280 wide window and a 2560 wide
  // drawable, x 100 becomes 200. The max keeps a zero-sized window from dividing by zero.
  auto toDrawable = [&](int x, int y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    return Vec2{static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1))};
  };
  switch (e.type) {
    case SDL_QUIT:
      out.type = InputEvent::Type::Quit;
      return out;
    case SDL_APP_WILLENTERBACKGROUND:
      out.type = InputEvent::Type::Background;
      return out;
    case SDL_APP_DIDENTERFOREGROUND:
      out.type = InputEvent::Type::Foreground;
      return out;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          out.type = InputEvent::Type::WindowResized;
          // Asks for the drawable size because the event itself carries window coordinates, which
          // are smaller on a high-DPI screen.
          window_.drawableSize(out.width, out.height);
          return out;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          out.type = InputEvent::Type::Background;
          return out;
        case SDL_WINDOWEVENT_RESTORED:
          out.type = InputEvent::Type::Foreground;
          return out;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!pauseOnFocusLoss_) return std::nullopt;
          out.type = InputEvent::Type::Background;
          return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!pauseOnFocusLoss_) return std::nullopt;
          out.type = InputEvent::Type::Foreground;
          return out;
        default:
          return std::nullopt;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A mouse event SDL made from a touch is dropped, as the same touch already arrives as a
      // finger event.
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = InputEvent::Type::MouseButton;
      out.code = mouseButton(e.button.button);
      out.down = e.type == SDL_MOUSEBUTTONDOWN;
      out.position = toDrawable(e.button.x, e.button.y);
      return out;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = InputEvent::Type::MouseMove;
      out.position = toDrawable(e.motion.x, e.motion.y);
      return out;
    // Finger positions stay fractions of the window, 0 to 1, whereas mouse positions are in
    // drawable pixels; whoever reads the event must go by its type.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                          : InputEvent::Type::FingerMove;
      int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return std::nullopt;  // motion or lift of a finger we never saw land
      // The slot number was read above, so the lift still carries its id, and a finger landing
      // later in the same poll may take the slot.
      if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
      out.id = slot;
      out.down = e.type != SDL_FINGERUP;
      // Fingers slide off the edge of the glass; keep them on the screen.
      out.position = {clamp01(e.tfinger.x), clamp01(e.tfinger.y)};
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one KeyDown.
      if (e.key.repeat) return std::nullopt;
      int code = KeyMap::fromSdl(e.key.keysym.sym);
      if (code == 0) return std::nullopt;
      out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.code = code;
      out.down = e.type == SDL_KEYDOWN;
      return out;
    }
    case SDL_TEXTINPUT:
      out.type = InputEvent::Type::Text;
      out.text = e.text.text;
      return out;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal event below it is the instance id,
      // hence the different parameters of added and removed.
      gamepads_.added(e.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      gamepads_.removed(e.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      out.type = InputEvent::Type::ControllerButton;
      out.id = e.cbutton.which;
      out.code = e.cbutton.button;
      out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
      return out;
    default:
      return std::nullopt;
  }
}

std::vector<InputEvent> SdlEventPump::poll() {
  std::vector<InputEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (auto ev = translate(e)) out.push_back(std::move(*ev));
  InputEvent pad;
  pad.type = InputEvent::Type::Gamepad;
  pad.gamepad = gamepads_.read();
  out.push_back(pad);
  if (sensor_) {
    float v[3] = {0, 0, 0};
    // Zero means success; a failed read adds no accelerometer event to this poll.
    if (SDL_SensorGetData(sensor_, v, 3) == 0) {
      InputEvent a;
      a.type = InputEvent::Type::Accelerometer;
      // The orientation is asked for at each reading because the device may have been turned since
      // the last one.
      a.acceleration = AccelerometerRemap::toScreenG({v[0], v[1], v[2]}, orientationOf(window_.handle()));
      out.push_back(a);
    }
  }
#ifdef __EMSCRIPTEN__
  if (auto g = motion_.reading()) {
    InputEvent a;
    a.type = InputEvent::Type::Accelerometer;
    a.acceleration = *g;
    out.push_back(a);
  }
#endif
  return out;
}

}  // namespace g51
