// The kit car carried by the physics world: its suspension holds the weight the world gives it.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace g51 {
namespace {

// The springs' preload is the car's weight in the world it stands in: at rest on flat ground
// every wheel sits at its rest position, whatever the pull. A preload from a pull of its own
// (9.81) would hold the car 4-5 cm high under half that pull, and let it sag under twice it.
TEST(PhysicsChassis, AtRestEveryWheelSitsAtItsRestPositionWhateverTheWorldsPull) {
  for (float pull : {9.81f, 4.9f, 19.6f}) {
    SCOPED_TRACE(pull);
    test::PhysicsTestScene s;
    s.world->setGravity({0, -pull, 0});
    s.ground();
    SimVehicle* vehicle = nullptr;
    {
      Scene::Batch b(s.scene());
      SceneObject& car = s.scene().createObject("Car");
      vehicle = &car.addComponent<SimVehicle>();
      car.addComponent<RigidBody>().canSleep = false;
      auto& shape = car.addComponent<BoxCollider>();
      shape.size = {1.8f, 1.2f, 4.1f};
      shape.center = {0, 0.75f, 0};
    }
    s.steps(200);
    ASSERT_TRUE(vehicle->carriedByPhysics());
    for (int w = 0; w < 4; ++w) {
      const PhysicsChassis::WheelContact& c = vehicle->chassis().contact(w);
      EXPECT_TRUE(c.grounded) << "wheel " << w;
      EXPECT_NEAR(c.compression, 0, 0.005) << "wheel " << w;
    }
  }
}

}  // namespace
}  // namespace g51
