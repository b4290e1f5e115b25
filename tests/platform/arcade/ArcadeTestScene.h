#pragma once
// A physics test scene with flat height-field ground and helpers to place cars.
#include "platform/arcade/CarTemplates.h"
#include "platform/arcade/VehicleController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace g51::test {

class ArcadeTestScene : public PhysicsTestScene {
 public:
  /// Flat ground 2 km across, centred on the origin, at y = 0.
  ArcadeTestScene() {
    Batch b(scene());
    SceneObject& g = scene().createObject("Ground");
    g.setPosition({-1000, 0, -1000});
    auto& hf = g.addComponent<HeightFieldCollider>();
    hf.samplesX = hf.samplesZ = 101;
    hf.cellSize = 20;
    hf.heights.assign(101 * 101, 0.0f);
  }

  SceneObject& car(const Scene::Builder& builder, const Vec3& at = {}, const Quat& rot = Quat::identity()) {
    return scene().instantiate(builder, at, rot);
  }
  static VehicleController& controller(SceneObject& car) { return *car.getComponent<VehicleController>(); }

  /// Steps whole frames while `drive` sets the inputs before each one; `seconds` of game time.
  template <class Fn>
  void drive(float seconds, Fn&& fn) {
    int n = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < n; ++i) {
      fn();
      steps(1);
    }
  }
};

}  // namespace g51::test
