#include "app/scenes/SceneRegistry.h"

#include "app/scenes/TestScene.h"
#include "platform/core/Runtime.h"

// Scenes land one by one while the app grows; each registers as soon as its builder exists.
#if __has_include("app/scenes/GameScene.h")
#include "app/scenes/GameScene.h"
#define G51_HAVE_GAME_SCENE 1
#endif
#if __has_include("app/scenes/KitScene.h")
#include "app/scenes/KitScene.h"
#define G51_HAVE_KIT_SCENE 1
#endif

namespace g51 {

void registerScenes(Runtime& runtime) {
  SceneManager& scenes = runtime.scenes();
#ifdef G51_HAVE_GAME_SCENE
  scenes.add("game", buildGameScene);
#endif
#ifdef G51_HAVE_KIT_SCENE
  scenes.add("kit", buildKitScene);
#endif
  scenes.add("test", buildTestScene);
  TestCounter::registerBindings(runtime.bindings());
}

}  // namespace g51
