#pragma once
// Test fixture: made-up cars for the platform and game tests, each CarSpec's and the
// components' own defaults with only what a test needs changed. They are not the game's cars:
// those come from assets/cars.json alone and are driven by the app's tests and the car
// benchmark. A test that needs a continuously variable transmission, a boost tank or a chase
// driver asks for that car; nothing else about it differs.
#include <string>
#include <vector>

#include "platform/arcade/CarBuilder.h"
#include "platform/arcade/CarSpec.h"
#include "platform/core/Scene.h"

namespace g51::test {

struct TestCars {
  /// A front-drive car the size of a small hatchback, stepped gearbox, every value a default.
  static CarSpec plain(const std::string& name = "TestCar") {
    CarSpec s;
    s.name = name;
    s.meshes = CarMeshKinds::kHatchback;
    s.paint = Color::hex("#808080");
    return s;
  }
  static SceneObject& car(Scene& scene) { return CarBuilder::build(scene, plain()); }
  /// All-wheel drive through a continuously variable transmission.
  static SceneObject& cvtCar(Scene& scene) {
    CarSpec s = plain("TestCvtCar");
    s.drive = DriveLayout::All;
    s.continuous = true;
    return CarBuilder::build(scene, s);
  }
  /// Rear drive with a boost tank, on a longer wheelbase (2.8 m), as such a coupe is built.
  static SceneObject& boostCar(Scene& scene) {
    CarSpec s = plain("TestBoostCar");
    s.drive = DriveLayout::Rear;
    s.frontAxleZ = 1.4f;
    s.rearAxleZ = -1.4f;
    s.engine.maxBoost = 5;
    s.engine.boostThrust = 6000;
    return CarBuilder::build(scene, s);
  }
  /// Driven by a ChaseDriver (tag "Chaser").
  static SceneObject& chaseCar(Scene& scene) {
    CarSpec s = plain("TestChaseCar");
    s.role = CarRole::Chase;
    return CarBuilder::build(scene, s);
  }
  /// A chase car that shows damage from hard impacts (ImpactDamage).
  static SceneObject& wrecker(Scene& scene) {
    CarSpec s = plain("TestWrecker");
    s.role = CarRole::ChaseWithDamage;
    return CarBuilder::build(scene, s);
  }
  static std::vector<Scene::Builder> drivable() { return {&car, &cvtCar, &boostCar}; }
  static std::vector<Scene::Builder> all() { return {&car, &cvtCar, &boostCar, &chaseCar, &wrecker}; }
};

}  // namespace g51::test
