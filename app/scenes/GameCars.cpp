/*
 * Composes the scene builders for the cars: fromSpec wraps a catalog entry in a builder that makes
 * the car and adds its effects, and drivable wraps that once more to add the input bridge and the
 * pickup sound. No car is created until a builder is run on a scene.
 */
#include "app/scenes/GameCars.h"

#include "app/scenes/CarCatalog.h"
#include "game/drive/DriveEffects.h"
#include "game/drive/MobileInputGet.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/CarMeshes.h"

namespace g51 {

namespace {

// The exhausts of the model a car is drawn as ("car.muscle.body" -> the muscle car's).
std::vector<Vec3> exhaustsOf(const CarSpec& car) {
  // In "car.muscle.body" the dots are at 3 and 10, so the six characters from 4 on give "muscle".
  // A name with fewer than two dots, or with an unknown kind, yields no exhausts.
  const std::string_view body = car.meshes.body;
  const size_t first = body.find('.'), second = body.find('.', first + 1);
  CarKind kind;
  if (first == std::string_view::npos || second == std::string_view::npos ||
      !CarMeshes::kindFromName(body.substr(first + 1, second - first - 1), kind))
    return {};
  return CarMeshes::exhaustsOf(kind);
}

// Every car, the player's and the chasers, smokes, raises dust and lands with a puff.
Scene::Builder fromSpec(const CarSpec& car) {
  // The spec and the exhausts are captured by value, so the builder keeps no reference to the
  // catalog entry.
  return [car, exhausts = exhaustsOf(car)](Scene& s) -> SceneObject& {
    SceneObject& root = CarBuilder::build(s, car);
    DriveEffects::buildSystems(s);
    root.addComponent<DriveEffects>().exhausts = exhausts;
    return root;
  };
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
