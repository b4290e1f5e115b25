#include "app/scenes/GameCars.h"

#include "game/drive/MobileInputGet.h"
#include "platform/arcade/CarTemplates.h"
#include "platform/audio/AudioSource.h"

namespace g51 {

std::vector<Scene::Builder> GameCars::drivable() {
  std::vector<Scene::Builder> cars;
  for (const Scene::Builder& arcade : CarTemplates::drivable()) {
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

Scene::Builder GameCars::chase() { return CarTemplates::chaseCar; }

Scene::Builder GameCars::chaseDamage() { return CarTemplates::chaseCarDamage; }

}  // namespace g51
