// The kit car's wheel meshes show the simulation's wheels: each stands on the ground its
// suspension ray found (its centre one tyre radius above the contact, along the car's up)
// whatever the body's lean, hangs at full droop in the air, turns with the front wheels'
// angle and spins with its wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimWheelVisuals.h"
#include "tests/app/KitStart.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {
namespace {

using Bus = VehicleStateBus;
constexpr float kFrame = 1.0f / 60.0f;

class KitWheelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test::kitRuntime();
    app->frame(kFrame);
    vehicle = app->scene().findComponent<SimVehicle>();
    ASSERT_NE(vehicle, nullptr);
    visuals = app->scene().findComponent<SimWheelVisuals>();
    ASSERT_NE(visuals, nullptr);
    for (int w = 0; w < 4; ++w) {
      wheels[w] = vehicle->object().findChild("Wheel" + std::to_string(w));
      ASSERT_NE(wheels[w], nullptr);
      ASSERT_EQ(visuals->wheels[static_cast<size_t>(w)].get(), wheels[w]);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  /// Puts the car at `position` facing +z, at rest, and lets it settle for `settle` s.
  void placeCar(Vec3 position, float settle) {
    RigidBody& body = *vehicle->rigidBody();
    body.teleport(position, Quat::identity());
    body.setVelocity({});
    body.setAngularVelocity({});
    vehicle->bodyReset();
    seconds(settle);
  }
  void plank(Vec3 centre, Vec3 size) {
    SceneObject& o = app->scene().createObject("Plank");
    o.setPosition(centre);
    // Sized before it joins the world: the shape is made when the collider is enabled.
    o.setActive(false);
    o.addComponent<BoxCollider>().size = size;
    o.setActive(true);
  }
  float radius() const { return static_cast<float>(vehicle->model().settings().tyre.radius); }

  std::unique_ptr<Runtime> app;
  SimVehicle* vehicle = nullptr;
  SimWheelVisuals* visuals = nullptr;
  SceneObject* wheels[4] = {};
};

// The pad's top is 5 mm above y = 0; the car is put down on it at z = 30, where the pad is
// flat. Wheel 0 FL and 2 RL are on the left (-x), 0 and 1 at the front (+z).
TEST_F(KitWheelsTest, EachWheelStandsOnTheGroundItsSuspensionFoundWhateverTheLean) {
  const float halfTrack = static_cast<float>(vehicle->model().settings().chassis.halfTrack);
  const float front = static_cast<float>(vehicle->model().settings().chassis.cgToFrontAxle);
  struct Case {
    const char* what;
    Vec3 plankCentre, plankSize;  ///< a zero size: no plank
    double spread;                ///< m, at least between the most and least compressed wheel
  };
  const Case cases[] = {
      // The car leans or pitches as a whole on these: the springs stay about equal.
      {"level pad", {}, {}, 0},
      {"left wheels on a 12 cm plank", {-halfTrack, 0.065f, 30}, {0.6f, 0.12f, 5}, 0},
      {"front wheels on a 12 cm plank", {0, 0.065f, 30 + front}, {3, 0.12f, 0.7f}, 0},
      // One wheel up twists the body: that wheel and the one across from it are pushed in,
      // the other two hang, so a wheel fixed to the body would float or sink.
      {"front left wheel on a 12 cm block", {-halfTrack, 0.065f, 30 + front}, {0.6f, 0.12f, 0.7f}, 0.03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plankSize.x > 0) plank(c.plankCentre, c.plankSize);
    placeCar({0, 0.3f, 30}, 2.0f);
    double lowest = 1e9, highest = -1e9;
    const Vec3 up = vehicle->object().rotation().up();
    for (int w = 0; w < 4; ++w) {
      const auto& contact = vehicle->chassis().contact(w);
      ASSERT_TRUE(contact.grounded) << "wheel " << w;
      lowest = std::min(lowest, contact.compression);
      highest = std::max(highest, contact.compression);
      const Vec3 fromContact = wheels[w]->position() - contact.point;
      const Vec3 miss = fromContact - up * radius();
      EXPECT_LT(miss.length(), 0.01f) << "wheel " << w << " misses its contact by (" << miss.x << ", " << miss.y
                                      << ", " << miss.z << ") m";
    }
    EXPECT_GE(highest - lowest, c.spread);
    if (c.plankSize.x > 0) app->scene().destroy(*app->scene().find("Plank"));
    frames(1);
  }
}

TEST_F(KitWheelsTest, InTheAirEveryWheelHangsAtFullDroop) {
  placeCar({0, 0.3f, 30}, 1.0f);
  placeCar({0, 4, 30}, 0);
  frames(1);
  const double droop = vehicle->model().settings().suspension.travelDown;
  for (int w = 0; w < 4; ++w) {
    ASSERT_FALSE(vehicle->chassis().contact(w).grounded) << w;
    const Vec3 want = vehicle->chassis().wheelRestPosition(w) - Vec3{0, static_cast<float>(droop), 0};
    const Vec3 at = wheels[w]->localPosition();
    EXPECT_LT((at - want).length(), 1e-4f) << "wheel " << w;
  }
}

TEST_F(KitWheelsTest, TheFrontWheelsTurnWithTheSteeringAndEveryWheelSpinsWithItsSpeed) {
  placeCar({0, 0.3f, 30}, 1.0f);
  vehicle->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionStart);
  seconds(1);
  vehicle->bus().write(Bus::kInputChannel, Bus::kIgnitionKey, Bus::kIgnitionOn);
  vehicle->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeD);
  app->input().queueKeyDown('w');
  app->input().queueKeyDown('d');
  seconds(1.5f);
  const double steer = vehicle->model().steerAngle();
  ASSERT_GT(steer, 0.05) << "steering right";
  for (int w = 0; w < 4; ++w) {
    // The axle's direction in the car: turned by the road wheel angle at the front only.
    const Vec3 axle = wheels[w]->localRotation() * Vec3::right();
    const double yaw = std::atan2(-axle.z, axle.x);
    EXPECT_NEAR(yaw, w < 2 ? steer : 0.0, 0.01) << "wheel " << w;
  }
  // Over one frame with a physics step, each wheel turns by its speed times the step.
  float before[4];
  for (int w = 0; w < 4; ++w) before[w] = visuals->spinAngle(w);
  const double t0 = vehicle->simulationTime();
  frames(1);
  const double dt = vehicle->simulationTime() - t0;
  ASSERT_GT(dt, 0);
  for (int w = 0; w < 4; ++w) {
    const double want = vehicle->model().wheelSpeed(w) * dt * kRadToDeg;
    ASSERT_GT(want, 1) << "wheel " << w << " rolls forward";
    const double turned = std::fmod(visuals->spinAngle(w) - before[w] + 720.0, 360.0);
    EXPECT_NEAR(turned, want, 0.5) << "wheel " << w;
  }
}

}  // namespace
}  // namespace g51
