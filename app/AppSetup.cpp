#include "app/AppSetup.h"

#include <iostream>

#include "app/scenes/CarCatalog.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "app/scenes/SceneRegistry.h"
#include "game/GameBindings.h"
#include "platform/ads/AdsSetup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/EngineRuntime.h"

// Until the kit's bindings land. (__has_include is only for files still to come: a build
// made before the file appeared does not notice it, so each is made a plain include once
// its file exists.)
#if __has_include("vehicle_ui/KitBindings.h")
#include "platform/prefs/PrefStore.h"
#include "vehicle_ui/KitBindings.h"
#define G51_HAVE_KIT_BINDINGS 1
#endif

#ifdef __ANDROID__
#include <SDL.h>
#endif

namespace g51 {

namespace {

/// The user's data directory on a desktop; the app's own files directory on a phone, which
/// only SDL knows; in a browser, the folder the page stores in IndexedDB.
std::string defaultPrefsPath() {
#if defined(__EMSCRIPTEN__)
  return "/prefs/prefs.sqlite";  // the page keeps this folder in IndexedDB (app/web/pre.js)
#elif defined(__ANDROID__)
  if (const char* dir = SDL_AndroidGetInternalStoragePath()) return std::string(dir) + "/prefs.sqlite";
  throw PrefStoreError(std::string("no files directory for the app: ") + SDL_GetError());
#else
  return PrefStore::defaultPath();
#endif
}

}  // namespace

std::unique_ptr<Runtime> createRuntime(const CommandLine& options, std::unique_ptr<AudioMixer> audio,
                                       std::shared_ptr<GameContent> content) {
  if (!content) content = std::make_shared<GameContent>();
  std::unique_ptr<PrefStore> prefs;
  auto warn = [](const std::string& m) { std::cerr << "garage51: warning: " << m << "\n"; };
  try {
    std::string path = options.prefsPath ? *options.prefsPath : defaultPrefsPath();
    // ":memory:" keeps the store in memory only: tests and benchmarks that must not touch a disk.
    prefs = path == ":memory:" ? PrefStore::inMemory(warn) : PrefStore::open(path, warn);
  } catch (const PrefStoreError& e) {
    throw AppSetupError{2, std::string("cannot open the preference store: ") + e.what()};
  }
  auto rt = std::make_unique<EngineRuntime>(std::move(prefs), std::move(audio));
  rt->random().reseed(options.seed);
  rt->screen().widthPx = options.width;
  rt->screen().heightPx = options.height;
  rt->log().setSink([](LogLevel level, const std::string& m) {
    std::cerr << "garage51: " << toString(level) << ": " << m << "\n";
  });
  rt->setPhysics(std::make_unique<PhysicsWorld>(*rt));
  installAds(*rt, options.ads);
  registerGameBindings(rt->bindings());
#ifdef G51_HAVE_KIT_BINDINGS
  registerKitBindings(rt->bindings());
#endif
  registerScenes(*rt, content);
  if (!rt->scenes().has(options.scene))
    throw AppSetupError{2, "no scene named \"" + options.scene + "\""};
  // A broken course must stop the start-up, not leave an empty scene behind.
  if (options.scene == "game") {
    try {
      content->course();
    } catch (const CourseError& e) {
      throw AppSetupError{2, std::string("cannot load the course: ") + e.what()};
    }
    try {
      content->cars();
    } catch (const CarCatalogError& e) {
      throw AppSetupError{2, std::string("cannot load the cars: ") + e.what()};
    }
  }
  rt->loadSceneNow(options.scene);
  return rt;
}

}  // namespace g51
