#pragma once
// What drives a Runtime frame by frame: the SDL window (platform/sdl/SdlApp) or no window at
// all (HeadlessFrontEnd). Scripts, screenshots and recorded drives run through this one
// interface, so a script does the same with a window as without one.
#include <string>

namespace g51 {

class Runtime;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  virtual Runtime& runtime() = 0;
  /// One frame of `dt` seconds: the runtime's frame, and with a window the events before it
  /// and the drawing after it.
  virtual void stepFrame(float dt) = 0;
  /// Writes what the front end shows now as a PNG at `path`. False, with `error` saying why,
  /// when it cannot (headless: nothing is drawn).
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace g51
