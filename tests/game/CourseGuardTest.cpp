#include "game/drive/CourseGuard.h"

#include <gtest/gtest.h>

#include "tests/platform/arcade/TestCars.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace g51 {
namespace {

using test::Batch;

// Flat ground with a block-shaped hill, a "tree" (a block nobody may stand on), a straight
// road along z = 20 and a square fence 80 m out.
struct GuardWorld : test::PhysicsTestScene {
  CourseGuard* guard = nullptr;
  SceneObject* car = nullptr;

  GuardWorld() {
    ground(200);
    Batch b(scene());
    SceneObject& hill = scene().createObject("Hill");
    hill.setPosition({30, 5, 0});
    hill.addComponent<BoxCollider>().size = {20, 10, 20};
    SceneObject& tree = scene().createObject("Tree");
    tree.setTag(CourseGuard::kNoStandingTag);
    tree.setPosition({-30, 3, 0});
    tree.addComponent<BoxCollider>().size = {2, 6, 2};
    guard = &scene().createObject("Guard").addComponent<CourseGuard>();
    for (int x = -60; x <= 60; x += 10) guard->roadPoints.push_back({static_cast<float>(x), 0, 20});
    guard->fence = {{-80, -80}, {80, -80}, {80, 80}, {-80, 80}};
    guard->lowestGround = 0;
    guard->highestGround = 10;
    car = &test::TestCars::car(scene());
  }
  void expectAtRestUpright(const Vec3& at, float tolerance = 0.01f) {
    EXPECT_NEAR(car->position().x, at.x, tolerance);
    EXPECT_NEAR(car->position().y, at.y, tolerance);
    EXPECT_NEAR(car->position().z, at.z, tolerance);
    EXPECT_GT(car->up().y, 0.999f);
    auto* body = car->getComponent<RigidBody>();
    EXPECT_LT(body->velocity().length(), 1e-4f);
    EXPECT_LT(body->angularVelocity().length(), 1e-4f);
  }
};

TEST(CourseGuard, APutBackLandsOnTheSurfaceUnderTheTargetNeverInsideAHillOrOnATree) {
  struct Case {
    const char* what;
    Vec3 target;
    Vec3 expected;
  };
  for (Case c : {Case{"open ground", {0, 7, -10}, {0, CourseGuard::kClearance, -10}},
                 Case{"inside the hill", {30, 2, 0}, {30, 10 + CourseGuard::kClearance, 0}},
                 Case{"far under the ground", {5, -40, 5}, {5, CourseGuard::kClearance, 5}},
                 Case{"over the tree: the nearest road point", {-30, 4, 0}, {-30, CourseGuard::kClearance, 20}},
                 Case{"outside the fence: the nearest road point", {95, 0, 0}, {60, CourseGuard::kClearance, 20}}}) {
    SCOPED_TRACE(c.what);
    GuardWorld w;
    w.car->setPosition({0, 3, 0});
    w.car->setRotation(Quat::euler(40, 0, 120));  // tumbling
    w.car->getComponent<RigidBody>()->setVelocity({5, 9, 1});
    w.steps(1);
    ASSERT_TRUE(w.guard->placeOnGround(*w.car, c.target, {1, 0, 0}));
    w.expectAtRestUpright(c.expected);
    EXPECT_NEAR(w.car->forward().x, 1, 1e-3f) << "facing the heading asked for";
    w.steps(50);
    EXPECT_GT(w.car->up().y, 0.99f) << "it stays on its wheels";
    // Settled on its springs the origin (the wheels' feet at full travel) sits about on the ground.
    EXPECT_GT(w.car->position().y, c.expected.y - CourseGuard::kClearance - 0.2f) << "on the surface, not through it";
  }
}

TEST(CourseGuard, ACarThatLeavesTheWorldIsPutBackOnTheRoadFacingAlongIt) {
  struct Case {
    const char* what;
    Vec3 at;
  };
  for (Case c : {Case{"beyond the fence", {90, 1, 40}}, Case{"fallen below the ground", {10, -20, 40}}}) {
    SCOPED_TRACE(c.what);
    GuardWorld w;
    w.car->setPosition(c.at);
    auto* body = w.car->getComponent<RigidBody>();
    body->useGravity = false;
    body->refresh();
    w.steps(1);
    EXPECT_TRUE(w.guard->outOfWorld(w.car->position()));
    w.steps(10);  // the guard looks every 0.1 s
    EXPECT_EQ(w.guard->putBacks(), 1);
    const float roadX = c.at.x > 60 ? 60.0f : c.at.x;
    EXPECT_NEAR(w.car->position().x, roadX, 0.5f);
    EXPECT_NEAR(w.car->position().z, 20, 0.5f);
    EXPECT_FALSE(w.guard->outOfWorld(w.car->position()));
  }
  GuardWorld w;
  w.car->setPosition({0, 0.5f, 0});
  w.steps(20);
  EXPECT_EQ(w.guard->putBacks(), 0) << "a car in the world is left alone";
}

// A car pressed into the road with its chassis under the surface (held there: kinematic) is
// given the physics half a second to push it out, then put back on top where it is, facing
// the way it faced.
TEST(CourseGuard, ACarSunkIntoTheGroundIsPutBackOnTopWhereItIsAfterHalfASecond) {
  GuardWorld w;
  w.car->setPosition({10, -0.9f, -10});
  w.car->setRotation(Quat::euler(0, 90, 0));
  w.car->getComponent<RigidBody>()->setKinematic(true);
  w.steps(1);
  ASSERT_TRUE(w.guard->chassisDepth(*w.car));
  EXPECT_GT(*w.guard->chassisDepth(*w.car), 0.1f) << "the chassis is under the ground";
  w.steps(20);  // 0.4 s
  EXPECT_EQ(w.guard->putBacks(), 0) << "not yet";
  EXPECT_NEAR(w.car->position().y, -0.9f, 1e-4f);
  w.steps(15);  // 0.7 s
  EXPECT_EQ(w.guard->putBacks(), 1);
  EXPECT_NEAR(w.car->position().x, 10, 0.05f);
  EXPECT_NEAR(w.car->position().z, -10, 0.05f);
  EXPECT_GT(w.car->position().y, 0) << "on top of the ground";
  EXPECT_NEAR(w.car->forward().x, 1, 1e-3f);
  EXPECT_LT(*w.guard->chassisDepth(*w.car), 0);
  EXPECT_FALSE(w.car->getComponent<RigidBody>()->isKinematic());
  w.steps(50);
  EXPECT_EQ(w.guard->putBacks(), 1) << "and then left alone on its wheels";
}

TEST(CourseGuard, APlaceBehindACarIsOnTheRoadFarEnoughAndClearOfOtherCars) {
  GuardWorld w;
  w.car->setPosition({10, 0.3f, 20});
  w.car->setRotation(Quat::euler(0, 90, 0));  // driving toward +x
  w.steps(1);
  auto place = w.guard->roadBehind(*w.car, 25, 200, 7);
  ASSERT_TRUE(place);
  EXPECT_FLOAT_EQ(place->position.x, -20);
  EXPECT_FLOAT_EQ(place->position.z, 20);
  EXPECT_NEAR(place->heading.x, 1, 1e-5f) << "facing the way the car drives";
  // Another car on that spot: the next free point further back.
  Batch b(w.scene());
  SceneObject& other = test::TestCars::chaseCar(w.scene());
  other.setPosition({-20, 0.3f, 20});
  place = w.guard->roadBehind(*w.car, 25, 200, 7);
  ASSERT_TRUE(place);
  EXPECT_FLOAT_EQ(place->position.x, -30);
  // Driving the other way round, behind is the other way along the road.
  w.car->setRotation(Quat::euler(0, -90, 0));
  place = w.guard->roadBehind(*w.car, 25, 200, 7);
  ASSERT_TRUE(place);
  EXPECT_FLOAT_EQ(place->position.x, 40);
  EXPECT_NEAR(place->heading.x, -1, 1e-5f);
}

}  // namespace
}  // namespace g51
