#pragma once
// A physics test scene with flat height-field ground and helpers to place cars.
#include <cmath>

#include "tests/platform/arcade/TestCars.h"
#include "platform/arcade/VehicleController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace g51::test {

class ArcadeTestScene : public PhysicsTestScene {
 public:
  /// Ground 2 km across, centred on the origin, at y = 0 there: flat, or a plane rising along
  /// +x at `slopeDegrees`.
  explicit ArcadeTestScene(float slopeDegrees = 0) {
    Batch b(scene());
    SceneObject& g = scene().createObject("Ground");
    g.setPosition({-1000, 0, -1000});
    auto& hf = g.addComponent<HeightFieldCollider>();
    hf.samplesX = hf.samplesZ = 101;
    hf.cellSize = 20;
    const float rise = std::tan(slopeDegrees * 3.14159265f / 180);
    hf.heights.resize(101 * 101);
    for (int z = 0; z < 101; ++z)
      for (int x = 0; x < 101; ++x) hf.heights[z * 101 + x] = (x * hf.cellSize - 1000) * rise;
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
