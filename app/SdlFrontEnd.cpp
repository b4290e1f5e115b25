#include "app/SdlFrontEnd.h"

#include <iostream>

#include "app/AppSetup.h"
#include "app/CourseMeshes.h"
#include "app/UnattendedRun.h"
#include "app/scenes/GameContent.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudioDevice.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserQuery.h"
#include "platform/sdl/BrowserPage.h"
#endif

namespace g51 {

int runSdlApp(const CommandLine& cl, std::unique_ptr<Runtime>& runtime) {
  // Unattended runs (scripts, screenshots) step a fixed frame time so they repeat, ignore
  // focus changes and stay silent: the null mixer records what would have played.
  const bool unattended = cl.script || cl.screenshot;
  std::unique_ptr<AudioMixer> audio;
  if (!unattended) {
    std::string audioError;
    audio = SdlAudioDevice::open(&audioError);
    if (!audio) std::cerr << "garage51: no sound (" << audioError << ")\n";
  }
  auto content = std::make_shared<GameContent>();
  runtime = createRuntime(cl, std::move(audio), content);
  Runtime* rt = runtime.get();
  SdlAppSettings s;
  s.window.width = cl.width;
  s.window.height = cl.height;
  s.window.fullscreen = cl.fullscreen;
  s.window.vsync = cl.vsync;
  if (cl.font) s.fontPath = *cl.font;
  s.pauseOnFocusLoss = !unattended;
  std::unique_ptr<SdlApp> app;
  try {
    app = std::make_unique<SdlApp>(*rt, s);
  } catch (const std::exception& e) {
    std::cerr << "garage51: " << e.what() << "\n";
    return 2;
  }
  CourseMeshes::registerKinds(app->renderer().meshes(), content->loadedCourse());
#ifdef __EMSCRIPTEN__
  // Handing the loop to the browser unwinds main's stack, so the page (which the loop calls)
  // lives on the heap, as do the runtime and the app it drives; all three live as long as the
  // page does.
  auto page = std::make_unique<BrowserPage>(*rt, *app);
  exposeBrowserQueries(*app);
#endif
  if (unattended) {
    const int status = runUnattended(*app, cl, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
    page->scriptEnded(status);
#endif
    return status;
  }
#ifdef __EMSCRIPTEN__
  app.release();
  runtime.release();
  page.release()->run();
#else
  return app->run(cl.frames);
#endif
}

}  // namespace g51
