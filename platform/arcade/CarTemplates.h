#pragma once
// The cars of the game, as scene builders for Scene::instantiate. Four drivable cars in
// garage order, each handling clearly differently, and two chase cars for the AI.
//
//   hatchback       nimble front-drive city car: quick steering, grippy, easy
//   muscleCar       rear drive with lots of torque and a boost tank; loose at the rear,
//                   drifts on the handbrake
//   buggy           light all-wheel drive on long soft springs with the continuously
//                   variable transmission; flies well, lands softly
//   truck           heavy and slow to turn, unstoppable once moving, stiff and stable
//   chaseCar        police car driven by a ChaseDriver
//   chaseCarDamage  heavier interceptor driven by a ChaseDriver that shows damage from hard
//                   impacts (ImpactDamage: panels bend and darken, power drops)
//
// A drivable car's root carries the tag "Player"; chase cars carry "Chaser". See
// CarBuilder.h for the objects and components of a car.
#include <vector>

#include "platform/arcade/CarSpec.h"
#include "platform/core/Scene.h"

namespace g51 {

class CarTemplates {
 public:
  static constexpr int kDrivableCount = 4;

  static SceneObject& hatchback(Scene& scene);
  static SceneObject& muscleCar(Scene& scene);
  static SceneObject& buggy(Scene& scene);
  static SceneObject& truck(Scene& scene);
  static SceneObject& chaseCar(Scene& scene);
  static SceneObject& chaseCarDamage(Scene& scene);

  /// The four drivable cars in garage order (index 0..3).
  static std::vector<Scene::Builder> drivable();
};

}  // namespace g51
