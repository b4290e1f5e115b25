/*
 * Checks how the showcase camera picks points near a car, flies to them and keeps facing the car.
 * Most tests load the garage fixture, then call onPhysicsStep() by hand so that single moves and
 * arrivals can be observed; the last one lets whole frames drive the steps. Destinations are
 * random, so they are tested against boxes of offsets from the car rather than fixed points.
 * Fixture values such as camSpeed must be set before load(), because the scene builder copies them
 * into the camera.
 */
#include <gtest/gtest.h>

#include "game/progress/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "tests/game/GarageFixture.h"

namespace g51 {
namespace {

using testing::GarageFixture;

/// Offsets of `p` from `car` lie within x 0..xSpan, y 0.25..1.25, z 3..5.
::testing::AssertionResult inBox(const Vec3& p, const Vec3& car, float xSpan) {
  Vec3 d = p - car;
  if (d.x >= 0 && d.x <= xSpan && d.y >= 0.25f && d.y <= 1.25f && d.z >= 3 && d.z <= 5)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "offset (" << d.x << ", " << d.y << ", " << d.z << ") outside x 0.." << xSpan;
}

/// The camera looks at `target` (its forward points there).
::testing::AssertionResult looksAt(const SceneObject& cam, const Vec3& target) {
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; above
  // 0.9999 means less than about 0.8 degrees off.
  Vec3 want = (target - cam.position()).normalized();
  float dot = cam.forward().dot(want);
  if (dot > 0.9999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "forward . direction = " << dot;
}

TEST(IdleCam, StartsInsideTheSelectedCarsBoxAndFirstFliesToTheWiderBox) {
  // An x offset of 2 or less fits both boxes, so one draw can't tell them apart. Over 24 seeds at
  // least one destination must lie beyond 2, which only the wider box allows.
  bool reachedBeyondTwo = false;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    GarageFixture f;
    f.rt.random().reseed(seed);
    f.rt.prefs().write(PrefKeys::SelectedCar, 2);
    f.load();
    Vec3 car = f.cars[2]->position();
    EXPECT_EQ(f.cam->target, f.cars[2]);
    // The fixture builds its cars inactive, so an active car here was switched on during start.
    EXPECT_TRUE(f.cars[2]->activeSelf()) << "the selected car is shown";
    EXPECT_TRUE(inBox(f.camera->position(), car, 2.0f)) << "seed " << seed;
    EXPECT_TRUE(inBox(f.cam->destination(), car, 4.0f)) << "seed " << seed;
    reachedBeyondTwo |= f.cam->destination().x - car.x > 2.0f;
  }
  EXPECT_TRUE(reachedBeyondTwo) << "the first drift's box is 4 wide, not 2";
}

TEST(IdleCam, WithNoFirstSpeedTheCameraStaysPutLookingAtTheCarUntilABrowse) {
  GarageFixture f;
  f.camSpeed = 0;
  f.load();
  Vec3 start = f.camera->position();
  for (int i = 0; i < 50; ++i) f.cam->onPhysicsStep();
  EXPECT_EQ(f.camera->position(), start);
  EXPECT_TRUE(looksAt(*f.camera, f.cars[0]->position()));
  EXPECT_EQ(f.cam->speed, 0.0f);

  // Browsing picks the new target, and the next physics step raises the speed from 0, so the
  // camera moves again.
  f.garage->Chosecarbutt(1);
  f.cam->onPhysicsStep();
  EXPECT_EQ(f.cam->speed, IdleCam::kSwingSpeed);
  EXPECT_NE(f.camera->position(), start);
}

TEST(IdleCam, EachArrivalSlowsToTheIdleDriftAndDrawsTheNextPointInTheNormalBox) {
  GarageFixture f;
  f.camSpeed = 5;
  f.load();
  Vec3 car = f.cars[0]->position();
  for (int arrival = 0; arrival < 3; ++arrival) {
    Vec3 goal = f.cam->destination();
    int steps = 0;
    // The exact comparison ends the loop only if the last move lands on the goal instead of
    // stopping near it or overshooting. The step cap turns a camera that never arrives into a
    // failed assertion rather than a hang.
    while (f.camera->position() != goal && steps < 100000) {
      f.cam->onPhysicsStep();
      ++steps;
    }
    ASSERT_EQ(f.camera->position(), goal) << "the last move ends exactly on the point";
    EXPECT_TRUE(looksAt(*f.camera, car));
    // Arrival is noticed one step later, without moving.
    f.cam->onPhysicsStep();
    EXPECT_EQ(f.camera->position(), goal);
    EXPECT_EQ(f.cam->speed, IdleCam::kSlowSpeed);
    EXPECT_FALSE(f.cam->changecar);
    EXPECT_TRUE(inBox(f.cam->destination(), car, 2.0f));
  }
}

TEST(IdleCam, BrowsingSwingsFastToTheNewCarAndThenDriftsSlowly) {
  GarageFixture f;
  f.camSpeed = IdleCam::kSlowSpeed;
  f.load();
  f.garage->Chosecarbutt(1);
  Vec3 car1 = f.cars[1]->position();
  EXPECT_TRUE(inBox(f.cam->destination(), car1, 2.0f));
  EXPECT_EQ(f.cam->target, f.cars[1]);
  f.cam->onPhysicsStep();
  EXPECT_EQ(f.cam->speed, IdleCam::kSwingSpeed);
  EXPECT_TRUE(looksAt(*f.camera, car1));
  Vec3 before = f.camera->position();
  // The second step is measured because the speed is already known to be kSwingSpeed before it
  // begins.
  f.cam->onPhysicsStep();
  float step = Vec3::distance(before, f.camera->position());
  EXPECT_NEAR(step, IdleCam::kSwingSpeed * f.rt.time().fixedDeltaTime(), 1e-4f);

  int steps = 0;
  // changecar stays set during the swing and clears on arrival, so it marks the end of the fast
  // flight.
  while (f.cam->changecar && steps < 10000) {
    f.cam->onPhysicsStep();
    ++steps;
  }
  EXPECT_EQ(f.cam->speed, IdleCam::kSlowSpeed);
  EXPECT_TRUE(inBox(f.cam->destination(), car1, 2.0f));
}

TEST(IdleCam, RunsInThePhysicsStepsOfAFrame) {
  GarageFixture f;
  f.camSpeed = 1;
  f.load();
  Vec3 start = f.camera->position();
  // Ten frames of 0.02 s at speed 1 allow at most 0.2 of travel.
  for (int i = 0; i < 10; ++i) f.rt.frame(0.02f);
  float moved = Vec3::distance(start, f.camera->position());
  EXPECT_GT(moved, 0.1f);
  EXPECT_LE(moved, 0.2f + 1e-4f) << "at most speed x game time";
}

}  // namespace
}  // namespace g51
