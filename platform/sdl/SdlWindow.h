#pragma once
// The game window with its GL ES 3.0 context (24-bit depth, double buffered).
#include <SDL2/SDL.h>

#include <string>

namespace g51 {

struct WindowSettings {
  std::string title = "Garage51";
  int width = 1280, height = 720;  ///< window size, ignored in full screen
  bool fullscreen = false;         ///< desktop-sized full screen (always on a phone)
  bool resizable = true;
  bool vsync = true;
};

class SdlWindow {
 public:
  /// Opens the window and makes its context current; throws std::runtime_error with
  /// SDL's message when there is no display or no GL ES 3.0.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Size of the GL drawable in pixels (may exceed the window size on high-DPI screens).
  void drawableSize(int& widthPx, int& heightPx) const;
  /// Size of the window in SDL's window coordinates (mouse coordinates).
  void windowSize(int& width, int& height) const;
  void swap();
  /// Turns vsync on or off; false when the driver refuses.
  bool setVsync(bool on);
  bool vsync() const { return vsync_; }
  /// The refresh rate of the display the window is on, Hz; 0 when the display does not say.
  int refreshRateHz() const;
  SDL_Window* handle() const { return window_; }
  uint32_t id() const { return SDL_GetWindowID(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace g51
