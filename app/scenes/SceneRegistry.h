#pragma once
// Every scene of the app by name and build index: "game" (0, the default), "kit", "test".
#include <memory>

namespace g51 {

class GameContent;
class Runtime;

/// The game scene's builder keeps `content`, so every build reads the same course and cars.
void registerScenes(Runtime& runtime, std::shared_ptr<GameContent> content);

}  // namespace g51
