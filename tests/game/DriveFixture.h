#pragma once
// Small cars for the drive tests: a root with a rigid body, the vehicle controller, an
// engine, a stepped or continuously variable transmission and, as asked, the optional
// parts and the game's input bridge. No wheels and no physics world: the tests read and
// write the parts' values directly.
#include <string>

#include "game/drive/MobileInputGet.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/ContinuousTransmission.h"
#include "platform/arcade/DrivingAssist.h"
#include "platform/arcade/FlipControl.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/arcade/SteppedGearbox.h"
#include "platform/arcade/StuntDetector.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

namespace g51::testing {

struct TestCar {
  std::string name = "Car";
  bool continuous = false;
  bool transmission = true;
  bool assist = true;
  bool flip = true;
  bool stunts = true;
  bool presets = true;
  bool bridge = true;
  float maxBoost = 0;

  Scene::Builder builder() const {
    TestCar car = *this;
    return [car](Scene& s) -> SceneObject& {
      SceneObject& root = s.createObject(car.name);
      root.setTag("Player");
      root.addComponent<RigidBody>();
      // The engine and transmission sit below the root, as the lookups allow.
      SceneObject& drivetrain = s.createObject("Drivetrain", &root);
      drivetrain.addComponent<VehicleEngine>().maxBoost = car.maxBoost;
      if (car.transmission) {
        if (car.continuous)
          drivetrain.addComponent<ContinuousTransmission>();
        else
          drivetrain.addComponent<SteppedGearbox>();
      }
      root.addComponent<VehicleController>();
      if (car.assist) root.addComponent<DrivingAssist>();
      if (car.flip) root.addComponent<FlipControl>();
      if (car.stunts) root.addComponent<StuntDetector>();
      if (car.presets) root.addComponent<SteeringPresetSwitcher>();
      if (car.bridge) root.addComponent<MobileInputGet>();
      return root;
    };
  }
};

inline Scene::Builder chaseCar(const std::string& name) {
  return [name](Scene& s) -> SceneObject& {
    SceneObject& root = s.createObject(name);
    root.setTag("Chaser");
    root.addComponent<RigidBody>();
    root.addComponent<VehicleController>();
    root.addComponent<ChaseDriver>();
    return root;
  };
}

}  // namespace g51::testing
