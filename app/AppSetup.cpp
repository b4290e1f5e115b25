#include "app/AppSetup.h"

#include <iostream>

#include "app/scenes/SceneRegistry.h"
#include "platform/core/Runtime.h"

#if __has_include("platform/physics/PhysicsWorld.h")
#include "platform/physics/PhysicsWorld.h"
#define G51_HAVE_PHYSICS 1
#endif
#if __has_include("game/GameBindings.h")
#include "game/GameBindings.h"
#define G51_HAVE_GAME_BINDINGS 1
#endif
#if __has_include("platform/ads/AdsSetup.h")
#include "platform/ads/AdsSetup.h"
#define G51_HAVE_ADS 1
#endif
#if __has_include("vehicle_ui/KitBindings.h")
#include "vehicle_ui/KitBindings.h"
#define G51_HAVE_KIT_BINDINGS 1
#endif

namespace g51 {

std::unique_ptr<Runtime> createRuntime(const CommandLine& options, std::unique_ptr<AudioMixer> audio) {
  std::unique_ptr<PrefStore> prefs;
  auto warn = [](const std::string& m) { std::cerr << "garage51: warning: " << m << "\n"; };
  try {
    std::string path = options.prefsPath ? *options.prefsPath : PrefStore::defaultPath();
    // ":memory:" keeps the store in memory only: tests and benchmarks that must not touch a disk.
    prefs = path == ":memory:" ? PrefStore::inMemory(warn) : PrefStore::open(path, warn);
  } catch (const PrefStoreError& e) {
    throw AppSetupError{2, std::string("cannot open the preference store: ") + e.what()};
  }
  auto rt = std::make_unique<Runtime>(std::move(prefs), std::move(audio));
  rt->random().reseed(options.seed);
  rt->screen().widthPx = options.width;
  rt->screen().heightPx = options.height;
  rt->log().setSink([](LogLevel level, const std::string& m) {
    std::cerr << "garage51: " << toString(level) << ": " << m << "\n";
  });
#ifdef G51_HAVE_PHYSICS
  rt->setPhysics(std::make_unique<PhysicsWorld>(*rt));
#endif
#ifdef G51_HAVE_ADS
  installAds(*rt, options.ads);
#endif
#ifdef G51_HAVE_GAME_BINDINGS
  registerGameBindings(rt->bindings());
#endif
#ifdef G51_HAVE_KIT_BINDINGS
  registerKitBindings(rt->bindings());
#endif
  registerScenes(*rt);
  if (!rt->scenes().has(options.scene))
    throw AppSetupError{2, "no scene named \"" + options.scene + "\""};
  rt->loadSceneNow(options.scene);
  return rt;
}

}  // namespace g51
