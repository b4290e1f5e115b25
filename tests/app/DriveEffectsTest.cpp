// The effects a drive throws up, on the shipped course in the app's own runtime: smoke from
// a handbrake turn on the road, dust on the grass, a puff after a jump, sparks at a star,
// all frozen by the pause and the same on every run.
#include <gtest/gtest.h>

#include "app/AppSetup.h"
#include "game/drive/CourseGuard.h"
#include "game/drive/DriveEffects.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Drive {
  std::unique_ptr<Runtime> rt;
  SceneObject* car = nullptr;

  explicit Drive(int carIndex = 0) {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    rt = createRuntime(cl);
    rt->prefs().write(PrefKeys::BoughtCar, 3);
    rt->prefs().write(PrefKeys::SelectedCar, carIndex);
    rt->frame(kFrame);
    rt->scene().find("butts0")->getComponent<Button>()->click();
    rt->frame(kFrame);
    car = rt->scene().findWithTag("Player");
  }
  ParticleSystem& system(const char* name) { return *rt->scene().find(name)->getComponent<ParticleSystem>(); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) rt->frame(kFrame);
  }
  void hold(int key) { rt->input().queueKeyDown(key); }
  void let(int key) { rt->input().queueKeyUp(key); }
  // Full throttle from the spawn, then a hard right with the handbrake on.
  void handbrakeTurn() {
    hold(Key::Up);
    seconds(3.5f);
    hold(Key::Right);
    hold(Key::Space);
    seconds(0.4f);
  }
};

TEST(DriveEffects, AHandbrakeTurnOnTheRoadSmokesAndAStraightRunOnItRaisesNoDust) {
  Drive d;
  ASSERT_NE(d.car, nullptr);
  d.hold(Key::Up);
  d.seconds(3.0f);
  EXPECT_EQ(d.system(DriveEffects::kDust).count(), 0u) << "straight down the road";
  EXPECT_EQ(d.system(DriveEffects::kLanding).count(), 0u);
  d.hold(Key::Right);
  d.hold(Key::Space);
  d.seconds(0.4f);
  EXPECT_GT(d.system(DriveEffects::kSmoke).count(), 10u);
  EXPECT_EQ(d.system(DriveEffects::kFlame).count(), 0u) << "the hatchback has no boost";
}

TEST(DriveEffects, WheelsOnTheGrassRaiseDust) {
  Drive d;
  auto* guard = d.rt->scene().findComponent<CourseGuard>();
  ASSERT_NE(guard, nullptr);
  // 22 m left of the spawn, on open grass, facing along the road.
  ASSERT_TRUE(guard->placeOnGround(*d.car, {368.6f, 0, -12.8f}, {0.461f, 0, 0.887f}));
  DriveEffects* fx = d.car->getComponent<DriveEffects>();
  ASSERT_FALSE(fx->onRoad(d.car->position()));
  d.hold(Key::Up);
  // 3 s: the hatchback's road tyres slip on the grass, so it gathers speed (and dust) slowly.
  d.seconds(3.0f);
  EXPECT_GT(d.system(DriveEffects::kDust).count(), 10u);
  EXPECT_EQ(d.system(DriveEffects::kSmoke).count(), 0u);
}

TEST(DriveEffects, ALandingAfterAJumpPuffsAndOnlyThen) {
  Drive d;
  d.seconds(1.0f);
  EXPECT_EQ(d.system(DriveEffects::kLanding).count(), 0u) << "standing at the spawn";
  // Dropped from 3 m: a good half second in the air.
  d.car->getComponent<RigidBody>()->teleport(d.car->position() + Vec3{0, 3, 0}, d.car->rotation());
  d.seconds(0.3f);
  EXPECT_EQ(d.system(DriveEffects::kLanding).count(), 0u) << "still in the air";
  d.seconds(0.8f);
  EXPECT_GE(d.system(DriveEffects::kLanding).count(), 12u);
}

TEST(DriveEffects, APickedUpStarBurstsIntoSparks) {
  Drive d;
  SceneObject* star = d.rt->scene().find("Star7");
  ASSERT_NE(star, nullptr);
  d.car->getComponent<RigidBody>()->teleport(star->position(), d.car->rotation());
  d.seconds(2 * kFrame);
  ASSERT_EQ(d.rt->scene().find("Star7"), nullptr) << "picked up";
  EXPECT_GT(d.system(DriveEffects::kBurst).count(), 20u);
  d.seconds(1.0f);
  EXPECT_EQ(d.system(DriveEffects::kBurst).count(), 0u) << "a short burst";
}

TEST(DriveEffects, AChaseCarDrivingThroughAStarLeavesItWithoutSparks) {
  Drive d;
  d.rt->scene().find("ChaseButt")->getComponent<Button>()->click();
  d.seconds(0.1f);
  SceneObject* chaser = d.rt->scene().findWithTag("Chaser");
  SceneObject* star = d.rt->scene().find("Star7");
  ASSERT_TRUE(chaser && star);
  chaser->getComponent<RigidBody>()->teleport(star->position(), chaser->rotation());
  d.seconds(2 * kFrame);
  EXPECT_NE(d.rt->scene().find("Star7"), nullptr);
  EXPECT_EQ(d.system(DriveEffects::kBurst).count(), 0u);
}

TEST(DriveEffects, TheMuscleCarsBoostFlames) {
  Drive d(1);
  d.hold(Key::Up);
  d.seconds(1.0f);
  EXPECT_EQ(d.system(DriveEffects::kFlame).count(), 0u);
  d.hold(Key::LeftShift);
  d.seconds(0.5f);
  EXPECT_GT(d.system(DriveEffects::kFlame).count(), 5u);
  d.let(Key::LeftShift);
  d.seconds(0.5f);
  EXPECT_EQ(d.system(DriveEffects::kFlame).count(), 0u) << "a flame lives a fraction of a second";
}

TEST(DriveEffects, ThePauseFreezesTheSmokeAndEveryRunThrowsTheSameCloud) {
  Drive a, b;
  a.handbrakeTurn();
  b.handbrakeTurn();
  const auto cloud = a.system(DriveEffects::kSmoke).particles();
  ASSERT_FALSE(cloud.empty());
  const auto other = b.system(DriveEffects::kSmoke).particles();
  ASSERT_EQ(other.size(), cloud.size());
  for (size_t i = 0; i < cloud.size(); ++i) EXPECT_EQ(other[i].position, cloud[i].position) << i;

  a.rt->time().setTimeScale(0);
  a.seconds(1.0f);
  const auto paused = a.system(DriveEffects::kSmoke).particles();
  ASSERT_EQ(paused.size(), cloud.size());
  for (size_t i = 0; i < cloud.size(); ++i) EXPECT_EQ(paused[i].position, cloud[i].position) << i;
  a.rt->time().setTimeScale(1);
  a.seconds(0.1f);
  EXPECT_NE(a.system(DriveEffects::kSmoke).particles()[0].position, cloud[0].position);
}

}  // namespace
}  // namespace g51
