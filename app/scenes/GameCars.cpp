#include "app/scenes/GameCars.h"

#include "app/scenes/CarCatalog.h"
#include "game/drive/MobileInputGet.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/audio/AudioSource.h"

namespace g51 {

namespace {

Scene::Builder fromSpec(const CarSpec& car) {
  return [car](Scene& s) -> SceneObject& { return CarBuilder::build(s, car); };
}

}  // namespace

std::vector<Scene::Builder> GameCars::drivable(const CarCatalog& catalog) {
  std::vector<Scene::Builder> cars;
  for (int i = 0; i < CarCatalog::kDrivable; ++i) {
    Scene::Builder arcade = fromSpec(catalog.cars[static_cast<size_t>(i)]);
    cars.push_back([arcade](Scene& s) -> SceneObject& {
      SceneObject& car = arcade(s);
      auto& bridge = car.addComponent<MobileInputGet>();
      auto& sound = car.addComponent<AudioSource>();
      sound.clip = "pickup";
      bridge.audios = &sound;
      return car;
    });
  }
  return cars;
}

Scene::Builder GameCars::chase(const CarCatalog& catalog) { return fromSpec(catalog.cars[CarCatalog::kChase]); }

Scene::Builder GameCars::chaseDamage(const CarCatalog& catalog) {
  return fromSpec(catalog.cars[CarCatalog::kChaseDamage]);
}

}  // namespace g51
