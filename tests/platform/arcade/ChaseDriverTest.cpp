/*
 * Runs a complete chase car through physics steps and judges it by the distance left to its
 * target. Both tests create the target in a Batch first, then build the car and hand the target to
 * its ChaseDriver before any step runs. One target keeps moving while the other stands still
 * behind a wall, so the first checks closing in and the second getting free.
 */
#include <gtest/gtest.h>

#include "platform/arcade/ChaseDriver.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

// A target that moves by its transform at a steady speed, like a fleeing car.
class Mover : public Component {
 public:
  const char* className() const override { return "Mover"; }
  Vec3 velocity;  ///< m/s
  void onPhysicsStep() override { object().translateWorld(velocity * runtime().time().deltaTime()); }
};

}  // namespace

TEST(ChaseDriver, ClosesTheDistanceToAMovingTargetAndKeepsChasing) {
  struct Case {
    const char* name;
    Vec3 start;    // the target's
    Vec3 velocity; // the target's, m/s
  };
  const Case cases[] = {{"ahead, moving away", {0, 0.5f, 80}, {0, 0, 6}},
                        {"behind, crossing", {-40, 0.5f, -60}, {5, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArcadeTestScene t;
    SceneObject* target;
    {
      Batch b(t.scene());
      target = &t.scene().createObject("Target");
      target->setPosition(c.start);
      target->addComponent<Mover>().velocity = c.velocity;
    }
    SceneObject& car = t.car(&TestCars::chaseCar);
    car.getComponent<ChaseDriver>()->target = target;
    const float start = Vec3::distance(car.position(), target->position());
    t.steps(1500);  // 30 s
    const float end = Vec3::distance(car.position(), target->position());
    // With the car starting near the origin, the second target is about 72 m off, so a quarter, 18
    // m, is the tighter bound there.
    EXPECT_LT(end, start * 0.25f);
    EXPECT_LT(end, 20.0f);
    // Still with it a while later.
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
      t.steps(1);
      // Taken after every step, so falling behind for a moment counts too.
      worst = std::max(worst, Vec3::distance(car.position(), target->position()));
    }
    EXPECT_LT(worst, 35.0f);
  }
}

TEST(ChaseDriver, BacksOutWhenStuckAgainstAWall) {
  ArcadeTestScene t;
  SceneObject* target;
  {
    Batch b(t.scene());
    target = &t.scene().createObject("Target");
    target->setPosition({0, 0.5f, 60});
    SceneObject& wall = t.scene().createObject("Wall");
    wall.setPosition({0, 1.5f, 8});
    // Spans x -3 to 3 and stands on y = 0, straight across the line to the target.
    wall.addComponent<BoxCollider>().size = {6, 3, 1};
  }
  SceneObject& car = t.car(&TestCars::chaseCar);
  auto* ai = car.getComponent<ChaseDriver>();
  ai->target = target;
  bool backedOut = false;
  for (int i = 0; i < 600 && !backedOut; ++i) {
    t.steps(1);
    backedOut = ai->backingOut();
  }
  EXPECT_TRUE(backedOut);
  t.steps(1500);
  EXPECT_LT(Vec3::distance(car.position(), target->position()), 15.0f);  // found its way round
}
