/*
 * Gives the runtime a builder for each scene name, then registers the test counter's bindings.
 */
#include "app/scenes/SceneRegistry.h"

#include "app/scenes/TestScene.h"
#include "platform/core/Runtime.h"

#include "app/scenes/GameContent.h"
#include "app/scenes/GameScene.h"

// The kit scene registers as soon as its builder lands.
#if __has_include("app/scenes/KitScene.h")
#include "app/scenes/KitScene.h"
// Without the header this stays undefined and "kit" is not added, so "test" becomes the second
// scene instead of the third.
#define G51_HAVE_KIT_SCENE 1
#endif

namespace g51 {

void registerScenes(Runtime& runtime, std::shared_ptr<GameContent> content) {
  SceneManager& scenes = runtime.scenes();
  scenes.add("game", [content = std::move(content)](Scene& scene) { buildGameScene(scene, *content); });
#ifdef G51_HAVE_KIT_SCENE
  scenes.add("kit", buildKitScene);
#endif
  scenes.add("test", buildTestScene);
  TestCounter::registerBindings(runtime.bindings());
}

}  // namespace g51
