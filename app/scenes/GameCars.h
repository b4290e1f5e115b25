#pragma once
// The car templates the vehicle menu creates: the arcade package's four drivable cars in
// garage order, each with the game's input bridge and its star pickup sound on the root,
// and the two chase cars as they come.
#include <vector>

#include "platform/core/Scene.h"

namespace g51 {

class GameCars {
 public:
  static std::vector<Scene::Builder> drivable();
  static Scene::Builder chase();
  static Scene::Builder chaseDamage();
};

}  // namespace g51
