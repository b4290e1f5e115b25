#pragma once
// Every scene of the app by name and build index: "game" (0, the default), "kit", "test".
namespace g51 {

class Runtime;

void registerScenes(Runtime& runtime);

}  // namespace g51
