#include <gtest/gtest.h>

#include <string>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/DrivingAssist.h"
#include "platform/arcade/FlipControl.h"
#include "platform/arcade/ImpactDamage.h"
#include "platform/arcade/StuntDetector.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/MeshRenderer.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

float uprightness(const SceneObject& car) { return car.up().dot(ArcadeSettings::worldUp()); }

}  // namespace

// Poses a car comes to rest in, on flat ground and on a slope. Each is also tried a little
// turned either way and dropped from a hair higher, so a pass never rests on how one contact
// happens to round: the recovery must hold with margin around every pose, on any processor.
TEST(FlipControl, RightsACarFromEveryPoseItLiesIn) {
  struct Pose {
    const char* name;
    float pitch, yaw, roll;  // degrees
    float height;            // m above the ground it is dropped from
    bool onSlope;            // tried on the slope too (across it, a car on its side tips back)
  };
  const Pose poses[] = {{"left side", 0, 0, 90, 1.0f, false},
                        {"right side", 0, 40, -90, 1.0f, false},
                        {"left side, nose down", 12, 90, 95, 1.1f, true},
                        {"right side, nose up", 0, -90, -90, 1.0f, true},
                        {"roof, tilted", 0, 0, 150, 1.5f, true},
                        {"roof", 0, 30, 180, 1.6f, true},
                        {"roof, leaning", 0, 120, -155, 1.6f, true}};
  for (float slope : {0.0f, 12.0f}) {
    for (const Pose& p : poses) {
      if (slope > 0 && !p.onSlope) continue;
      for (float jitter : {-0.7f, 0.0f, 0.7f}) {
        SCOPED_TRACE(std::string(p.name) + (slope > 0 ? " on the slope" : " on flat ground") +
                     ", roll offset " + std::to_string(jitter));
        ArcadeTestScene t(slope);
        const float drop = p.height + (slope > 0 ? 0.5f : 0.0f) + (jitter > 0 ? 0.003f : 0.0f);
        SceneObject& car = t.car(&TestCars::car, {0, drop, 0}, Quat::euler(p.pitch, p.yaw, p.roll + jitter));
        auto* flip = car.getComponent<FlipControl>();
        flip->stopFlip = true;
        t.steps(60);
        // Landed on its side or roof, or leaning on an edge (where a pose lands differs a
        // little between processors: the system Bullet rounds its own way).
        ASSERT_LT(uprightness(car), 0.8f);
        ASSERT_LT(ArcadeTestScene::controller(car).wheelsOnGround(), 4);
        const Vec3 lay = car.position();
        bool began = false;
        int steps = 0;
        for (; steps < 400 && (!began || flip->righting()); ++steps) {
          t.steps(1);
          began = began || flip->righting();
        }
        ASSERT_TRUE(began);
        EXPECT_FALSE(flip->righting()) << "still righting after " << steps << " steps";
        t.steps(50);  // let down onto its wheels and settled
        // Upright is 1 on flat ground and 0.978 on the 12 degree slope: both clear of 0.95.
        EXPECT_GT(uprightness(car), 0.95f);
        EXPECT_EQ(ArcadeTestScene::controller(car).wheelsOnGround(), 4);
        EXPECT_LT(Vec3::distance(car.position(), lay), 3.0f);  // righted where it lay, not thrown
      }
    }
  }
}

TEST(FlipControl, LeavesACarOnItsRoofWithoutStopFlip) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::car, {0, 1.6f, 0}, Quat::euler(0, 30, 180));
  t.steps(460);
  EXPECT_LT(uprightness(car), 0.5f);
  EXPECT_FALSE(car.getComponent<FlipControl>()->righting());
}

TEST(FlipControl, RotationCorrectionLevelsTheCarInTheAir) {
  struct Case {
    Vec3 correction;
    bool levelled;
  };
  for (Case c : {Case{{5, 1, 10}, true}, Case{{0, 0, 0}, false}}) {
    ArcadeTestScene t;
    // Launched high with the nose up and a lean, no spin.
    SceneObject& car = t.car(&TestCars::cvtCar, {0, 40, 0}, Quat::euler(-35, 0, 25));
    car.getComponent<FlipControl>()->rotationCorrection = c.correction;
    t.steps(100);  // 2 s of falling: still in the air
    ASSERT_TRUE(ArcadeTestScene::controller(car).airborne());
    if (c.levelled) EXPECT_GT(uprightness(car), 0.97f);
    else EXPECT_LT(uprightness(car), 0.85f);
  }
}

TEST(StuntDetector, NamesARollInTheAirAndClearsItWhenTheStuntIsOver) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::cvtCar, {0, 9, 0});
  auto* stunts = car.getComponent<StuntDetector>();
  auto* body = car.getComponent<RigidBody>();
  // Level it again before landing so the landing is clean: a full roll then the correction.
  auto* flip = car.getComponent<FlipControl>();
  t.steps(1);
  body->setAngularVelocity(car.forward() * 7.0f);  // rad/s about the nose: one roll in under a second
  std::string named;
  bool clearedAfterLanding = false;
  float scoreWhenNamed = -1;
  for (int i = 0; i < 250; ++i) {
    auto& v = ArcadeTestScene::controller(car);
    if (!stunts->currentStunt().empty() && named.empty()) {
      named = stunts->currentStunt();
      scoreWhenNamed = stunts->score();
      flip->rotationCorrection = {5, 1, 12};  // the roll is done: land it
    }
    if (!named.empty() && !v.airborne() && stunts->currentStunt().empty()) {
      clearedAfterLanding = true;
      break;
    }
    t.steps(1);
  }
  EXPECT_EQ(named, "Barrel Roll");
  EXPECT_TRUE(clearedAfterLanding);
  EXPECT_GT(uprightness(car), 0.8f);
  EXPECT_GT(stunts->score(), scoreWhenNamed);  // a clean landing scores it
}

TEST(StuntDetector, ADriftIsNamedWhileItLasts) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::boostCar);
  auto& v = ArcadeTestScene::controller(car);
  auto* stunts = car.getComponent<StuntDetector>();
  t.drive(5, [&] { v.setThrottleInput(1); });
  bool drifted = false;
  t.drive(3, [&] {
    v.setSteeringInput(1);
    v.setHandbrakeInput(1);
    drifted = drifted || stunts->currentStunt() == "Drift";
  });
  EXPECT_TRUE(drifted);
  t.drive(6, [&] {
    v.setSteeringInput(0);
    v.setHandbrakeInput(0);
    v.setThrottleInput(0);
    v.setBrakeInput(1);
  });
  EXPECT_EQ(stunts->currentStunt(), "");
  EXPECT_GT(stunts->score(), 0.0f);
}

TEST(DrivingAssist, CatchesAHandbrakeTurnBeforeItBecomesASpin) {
  struct Case {
    bool assist;
    float minSlip, maxSlip;  // deg, the worst slide seen
  };
  for (Case c : {Case{true, 25, 60}, Case{false, 80, 181}}) {
    SCOPED_TRACE(c.assist);
    ArcadeTestScene t;
    SceneObject& car = t.car(&TestCars::boostCar);
    auto& v = ArcadeTestScene::controller(car);
    car.getComponent<DrivingAssist>()->setEnabled(c.assist);
    EXPECT_EQ(v.tractionControl, c.assist ? 1.0f : 0.0f);
    t.drive(5, [&] { v.setThrottleInput(1); });
    float worstSlip = 0;
    int step = 0;
    t.drive(4, [&] {
      v.setThrottleInput(1);
      v.setSteeringInput(1);
      v.setHandbrakeInput(step++ < 30 ? 1.0f : 0.0f);
      if (v.forwardSpeed() > 3) worstSlip = std::max(worstSlip, v.slipAngle());
      else if (v.speed() > 3) worstSlip = 180;  // going backwards: spun round
    });
    EXPECT_GT(worstSlip, c.minSlip);
    EXPECT_LT(worstSlip, c.maxSlip);
  }
}

TEST(ImpactDamage, AHardHitDamagesTheCarAndShowsIt) {
  ArcadeTestScene t;
  SceneObject& car = t.car(&TestCars::wrecker, {0, 0.05f, 0});
  car.getComponent<ChaseDriver>()->target = nullptr;
  auto* damage = car.getComponent<ImpactDamage>();
  auto* body = car.getComponent<MeshRenderer>();
  (void)body;
  SceneObject* shell = car.findChild("Body");
  ASSERT_NE(shell, nullptr);
  const Color before = shell->getComponent<MeshRenderer>()->color;
  t.steps(50);
  EXPECT_EQ(damage->damage(), 0.0f);  // settling and standing still hurt nothing
  // A wall across its path, then a run at it.
  {
    Batch b(t.scene());
    SceneObject& wall = t.scene().createObject("Wall");
    wall.setPosition({0, 1.5f, 25});
    wall.addComponent<BoxCollider>().size = {20, 3, 1};
  }
  car.getComponent<RigidBody>()->setVelocity(car.forward() * 22.0f);
  t.steps(120);
  EXPECT_GT(damage->impacts(), 0);
  EXPECT_GT(damage->damage(), 0.2f);
  const Color after = shell->getComponent<MeshRenderer>()->color;
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b);
  EXPECT_NE(shell->localRotation(), Quat::identity());
  EXPECT_LT(car.getComponent<VehicleEngine>()->powerScale, 1.0f);
}
