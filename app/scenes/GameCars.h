#pragma once
// The car templates the vehicle menu creates, built from the car tuning (assets/cars.json):
// the four drivable cars in garage order, each with the game's input bridge and its star
// pickup sound on the root, and the two chase cars as they come.
#include <vector>

#include "platform/core/Scene.h"

namespace g51 {

struct CarCatalog;

class GameCars {
 public:
  static std::vector<Scene::Builder> drivable(const CarCatalog& cars);
  static Scene::Builder chase(const CarCatalog& cars);
  static Scene::Builder chaseDamage(const CarCatalog& cars);
};

}  // namespace g51
