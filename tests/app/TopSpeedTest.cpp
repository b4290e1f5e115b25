// The top speed worked out from a car's parts against the speed it reaches driven flat out,
// for every car of the game as tuned in assets/cars.json: the chase AI relies on the figure.
#include <gtest/gtest.h>

#include "app/scenes/CarCatalog.h"
#include "platform/arcade/CarBuilder.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/TopSpeed.h"
#include "platform/arcade/VehicleController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace g51 {
namespace {

TEST(TopSpeed, MatchesTheSpeedEachCarReachesFlatOutOnLevelGround) {
  const CarCatalog catalog = CarCatalog::load(CarCatalog::defaultPath());
  for (size_t i = 0; i < catalog.cars.size(); ++i) {
    SCOPED_TRACE(catalog.cars[i].name);
    test::PhysicsTestScene t;
    {
      // Level ground 12 km long: enough run for the fastest car to settle at its top speed.
      test::Batch b(t.scene());
      SceneObject& g = t.scene().createObject("Ground");
      g.setPosition({-200, 0, -1000});
      auto& hf = g.addComponent<HeightFieldCollider>();
      hf.samplesX = 5;
      hf.samplesZ = 131;
      hf.cellSize = 100;
      hf.heights.assign(5 * 131, 0.0f);
    }
    SceneObject& car = CarBuilder::build(t.scene(), catalog.cars[i]);
    car.setPosition({0, 0.5f, -950});
    auto& vc = *car.getComponent<VehicleController>();
    if (auto* ai = car.getComponent<ChaseDriver>()) ai->setEnabled(false);  // driven here instead
    t.steps(1);
    const float estimate = TopSpeed::of(vc);
    float fastest = 0;
    for (int step = 0; step < 100 * 50 && car.position().z < 10800; ++step) {
      vc.setThrottleInput(1);
      t.steps(1);
      fastest = std::max(fastest, vc.speed());
    }
    EXPECT_GT(estimate, 20.0f);
    EXPECT_NEAR(fastest, estimate, estimate * 0.06f) << "estimate " << estimate << " m/s";
  }
}

}  // namespace
}  // namespace g51
