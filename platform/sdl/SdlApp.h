#pragma once
// The SDL front end's loop: owns the window and the scene renderer, feeds the runtime's
// input from the window's events each frame, runs runtime.frame(dt), draws and presents.
// Going to the background stops the loop until the app comes back (the runtime silences
// audio and flushes the store); the first frame after that, like any stall, is limited
// to `maxFrameSeconds` so the simulation never jumps.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/FrontEnd.h"
#include "platform/render/Font.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/InputFeeder.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"

namespace g51 {

class Runtime;

struct SdlAppSettings {
  WindowSettings window;
  std::string fontPath = kDefaultFontPath;
  float maxFrameSeconds = 0.1f;  ///< s, longest frame handed to the runtime
  /// Scripted and screenshot runs: a virtual display has no window manager to hand focus
  /// back, so focus loss must not pause them.
  bool pauseOnFocusLoss = true;
};

class SdlApp final : public FrontEnd {
 public:
  /// Opens the window and the renderer; throws std::runtime_error when it cannot.
  SdlApp(Runtime& runtime, const SdlAppSettings& settings);
  ~SdlApp() override;

  /// Runs at the display's pace, on the clock's frame times, until the runtime asks to quit;
  /// returns its exit code. With `frames`, stops after that many frames.
  int run(std::optional<long> frames = std::nullopt);

  Runtime& runtime() override { return rt_; }
  /// One frame with frame time `dt` (s): events, runtime frame, draw, present. In the
  /// background only the events are read.
  void stepFrame(float dt) override;
  /// Draws the current state again and writes it as PNG.
  bool screenshot(const std::string& path, std::string& error) override;

  SceneRenderer& renderer() { return *renderer_; }
  SdlWindow& window() { return *window_; }

 private:
  /// Returns whether anything happened (more than the per-frame readings).
  bool pumpEvents();
  void waitInBackground();
  void draw();

  Runtime& rt_;
  SdlAppSettings settings_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlEventPump> pump_;
  std::unique_ptr<SceneRenderer> renderer_;
  InputFeeder feeder_;
};

}  // namespace g51
