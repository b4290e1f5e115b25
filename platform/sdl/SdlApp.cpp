#include "platform/sdl/SdlApp.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/render/Screenshot.h"
#include "platform/sdl/FramePacing.h"

namespace g51 {

SdlApp::SdlApp(Runtime& rt, const SdlAppSettings& s)
    : rt_(rt),
      settings_(s),
      window_(std::make_unique<SdlWindow>(s.window)),
      pump_(std::make_unique<SdlEventPump>(*window_)),
      renderer_(std::make_unique<SceneRenderer>(s.fontPath)),
      feeder_(!pump_->hasAccelerometer()) {
  pump_->setPauseOnFocusLoss(s.pauseOnFocusLoss);
  window_->drawableSize(rt_.screen().widthPx, rt_.screen().heightPx);
  rt_.app().setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

SdlApp::~SdlApp() { rt_.app().setUrlOpener(nullptr); }

bool SdlApp::pumpEvents() {
  bool happened = false;
  for (const InputEvent& e : pump_->poll()) {
    feeder_.apply(e, rt_);
    happened = happened || !e.isReading();
  }
  feeder_.endOfEvents(rt_);
  return happened;
}

void SdlApp::waitInBackground() {
  // Nothing runs while the app cannot be seen: block on the event queue until it is back.
  while (rt_.inBackground() && !rt_.app().quitRequested()) {
    SDL_WaitEventTimeout(nullptr, 250);
    pumpEvents();
  }
}

void SdlApp::draw() {
  window_->drawableSize(rt_.screen().widthPx, rt_.screen().heightPx);
  renderer_->render(rt_);
}

void SdlApp::stepFrame(float dt) {
  pumpEvents();
  if (rt_.inBackground()) return;
  rt_.frame(std::clamp(dt, 0.0f, settings_.maxFrameSeconds));
  draw();
  window_->swap();
}

bool SdlApp::screenshot(const std::string& path, std::string& error) {
  draw();
  if (!Screenshot::save(path, rt_.screen().widthPx, rt_.screen().heightPx)) {
    error = "screenshot failed: cannot write " + path;
    return false;
  }
  return true;
}

int SdlApp::run(std::optional<long> frames) {
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 lastInput = last;
  long done = 0;
  while (!rt_.app().quitRequested() && (!frames || done < *frames)) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(frameStart - last) / freq);
    last = frameStart;
    if (pumpEvents()) lastInput = frameStart;
    if (rt_.inBackground()) {
      waitInBackground();
      last = SDL_GetPerformanceCounter();  // the time away is not game time
      continue;
    }
    rt_.frame(std::clamp(dt, 0.0f, settings_.maxFrameSeconds));
    ++done;
    draw();
    window_->swap();
    // A present that returned early leaves the rest of the frame to wait (see FramePacing).
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    const double sinceInput = static_cast<double>(frameStart - lastInput) / freq;
    const int target = rt_.time().targetFrameRate();
    const int fps = FramePacing::targetFps(target, rt_.time().idleFrameRate(), sinceInput);
    const double rest = FramePacing::restSeconds(spent, settings_.window.vsync, window_->refreshRateHz(), fps);
    // An idle rest ends as soon as an event comes in, so the idle rate never delays the
    // answer to a touch. (At the full rate a stream of mouse motion must not cut the rest
    // short and speed the loop up.)
    if (rest >= 0.001) {
      if (fps != target)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(rest * 1000.0));
      else
        SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
  }
  rt_.flushPrefs();
  return rt_.app().quitRequested() ? rt_.app().exitCode() : 0;
}

}  // namespace g51
