#include <gtest/gtest.h>

#include <cmath>

#include "game/drive/AnimationScript.h"
#include "platform/core/Runtime.h"

namespace g51 {
namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so phase ends land on whole frames

struct Pickup {
  Runtime rt;
  SceneObject* object = nullptr;
  AnimationScript* anim = nullptr;
  Pickup() {
    Scene& s = rt.scene();
    s.beginBatch();
    object = &s.createObject("Star1");
    object->setPosition({1, 2, 3});
    anim = &object->addComponent<AnimationScript>();
    anim->isAnimated = true;
    s.endBatch();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(kDt);
  }
};

TEST(AnimationScript, NothingMovesWhileTheMasterSwitchIsOff) {
  Pickup p;
  p.anim->isAnimated = false;
  p.anim->isRotating = p.anim->isFloating = p.anim->isScaling = true;
  p.anim->rotationAngle = {0, 90, 0};
  p.anim->rotationSpeed = 1;
  p.anim->floatSpeed = 0.1f;
  p.anim->endScale = {3, 3, 3};
  p.anim->scaleSpeed = 1;
  p.run(100);
  EXPECT_EQ(p.object->position(), Vec3(1, 2, 3));
  EXPECT_EQ(p.object->rotation(), Quat::identity());
  EXPECT_EQ(p.object->localScale(), Vec3::one());
}

TEST(AnimationScript, SpinsAboutItsOwnAxesAtAngleTimesSpeedDegreesPerSecond) {
  Pickup p;
  p.anim->isRotating = true;
  p.anim->rotationAngle = {0, 90, 0};
  p.anim->rotationSpeed = 2;
  p.run(32);  // half a second
  EXPECT_LT(Quat::angleBetween(p.object->rotation(), Quat::euler(0, 90, 0)), 0.01f);
  p.run(32);
  EXPECT_LT(Quat::angleBetween(p.object->rotation(), Quat::euler(0, 180, 0)), 0.01f);
  EXPECT_EQ(p.object->position(), Vec3(1, 2, 3));
}

TEST(AnimationScript, BobsOnePhaseForwardThenSwingsAcrossItsStartEveryTwoPhases) {
  Pickup p;
  p.object->setEulerAngles({0, 90, 0});  // own z axis = world x
  p.anim->isFloating = true;
  p.anim->floatSpeed = 0.01f;
  p.anim->floatRate = 1;
  const float kTravel = 0.6f;  // 0.01 per 60 Hz frame for one second
  // Offsets along the own z axis at the end of phases 1 to 6.
  const float expected[] = {kTravel, 0, -kTravel, 0, kTravel, 0};
  for (float want : expected) {
    p.run(64);
    Vec3 pos = p.object->position();
    EXPECT_NEAR(pos.x - 1, want, 1e-3f);
    EXPECT_NEAR(pos.y, 2, 1e-4f);
    EXPECT_NEAR(pos.z, 3, 1e-3f);
  }
}

TEST(AnimationScript, TheBobTravelsTheSameDistancePerPhaseAtAnyFrameRate) {
  for (int fps : {20, 32, 60, 144}) {
    Pickup p;
    p.anim->isFloating = true;
    p.anim->floatSpeed = 0.01f;
    p.anim->floatRate = 1;
    for (int i = 0; i < fps; ++i) p.rt.frame(1.0f / fps);
    EXPECT_NEAR(p.object->position().z - 3, 0.6f, 1e-3f) << fps << " frames in one second";
  }
}

TEST(AnimationScript, NothingMovesWhileGameTimeStandsStill) {
  Pickup p;
  p.anim->isRotating = p.anim->isFloating = p.anim->isScaling = true;
  p.anim->rotationAngle = {0, 0, 90};  // about the bob's own axis, as the course's stars spin
  p.anim->rotationSpeed = 1;
  p.anim->floatSpeed = 0.004f;
  p.anim->floatRate = 0.8f;
  p.anim->endScale = {2, 2, 2};
  p.anim->scaleSpeed = 2;
  p.anim->scaleRate = 0.6f;
  p.run(20);
  const Vec3 pos = p.object->position();
  const Quat rot = p.object->rotation();
  const Vec3 scale = p.object->localScale();
  p.rt.time().setTimeScale(0);  // pause or time-up
  p.run(600);
  EXPECT_EQ(p.object->position(), pos);
  EXPECT_EQ(p.object->rotation(), rot);
  EXPECT_EQ(p.object->localScale(), scale);
  p.rt.time().setTimeScale(1);
  // A phase of 0.8 s ends on its 52nd frame; a whole swing (four phases) after the start the
  // bob is back on its start, the pause having left no offset behind.
  p.run(4 * 52 - 20);
  EXPECT_NEAR(p.object->position().z, 3, 1e-4f);
}

TEST(AnimationScript, ThePulseApproachesEachGoalByAFractionPerFrameAndSwitchesEveryRate) {
  Pickup p;
  p.anim->isScaling = true;
  p.anim->startScale = {1, 1, 1};
  p.anim->endScale = {2, 2, 2};
  p.anim->scaleSpeed = 1;
  p.anim->scaleRate = 0.5f;
  float last = 1;
  for (int i = 0; i < 32; ++i) {
    p.run(1);
    EXPECT_GT(p.object->localScale().x, last);
    last = p.object->localScale().x;
  }
  EXPECT_NEAR(last, 2 - std::pow(63.0f / 64, 32), 1e-4f);
  EXPECT_FALSE(p.anim->growing());
  for (int i = 0; i < 32; ++i) {
    p.run(1);
    EXPECT_LT(p.object->localScale().x, last);
    last = p.object->localScale().x;
  }
  EXPECT_GT(last, 1.0f) << "never quite reaches either scale";
  EXPECT_TRUE(p.anim->growing());
}

TEST(AnimationScript, AFractionAboveOneReachesTheGoalAndZeroSpeedFreezesTheScale) {
  Pickup p;
  p.anim->isScaling = true;
  p.anim->endScale = {2, 3, 4};
  p.anim->scaleSpeed = 100;
  p.anim->scaleRate = 10;
  p.run(1);
  EXPECT_EQ(p.object->localScale(), Vec3(2, 3, 4));
  p.anim->scaleSpeed = 0;
  p.anim->endScale = {9, 9, 9};
  p.run(5);
  EXPECT_EQ(p.object->localScale(), Vec3(2, 3, 4));
}

TEST(AnimationScript, AZeroRateSwitchesPhaseEveryFrame) {
  Pickup p;
  p.anim->isScaling = true;
  p.anim->scaleRate = 0;
  p.anim->isFloating = true;
  p.anim->floatRate = 0;
  p.anim->floatSpeed = 0.5f;
  std::vector<bool> growing, forward;
  for (int i = 0; i < 4; ++i) {
    p.run(1);
    growing.push_back(p.anim->growing());
    forward.push_back(p.anim->floatingForward());
  }
  EXPECT_EQ(growing, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(forward, (std::vector<bool>{false, true, false, true}));
  // +0.5, then -0.5 twice, then +0.5: back and forth around the start.
  EXPECT_NEAR(p.object->position().z, 3, 1e-5f);
}

TEST(AnimationScript, SwitchingOffAndOnResumesTheCyclesWhereTheyStopped) {
  Pickup p;
  p.anim->isFloating = true;
  p.anim->floatSpeed = 0.01f;
  p.anim->floatRate = 1;
  p.run(48);
  p.anim->isAnimated = false;
  p.run(100);
  p.anim->isAnimated = true;
  p.run(16);  // completes the first phase
  EXPECT_FALSE(p.anim->floatingForward());
  EXPECT_NEAR(p.object->position().z - 3, 0.6f, 1e-3f);
}

// The stars bob under a parent (the pickup volume): along the object's own z axis in world
// units, whatever the parent's turn and scale, exactly as SceneObject::translate would move it.
TEST(AnimationScript, BobsAlongItsOwnAxisInWorldUnitsUnderATurnedScaledParent) {
  Runtime rt;
  Scene& s = rt.scene();
  s.beginBatch();
  SceneObject& holder = s.createObject("Holder");
  holder.setPosition({5, 1, -2});
  holder.setRotation(Quat::euler(0, 90, 30));
  holder.setLocalScale({2, 2, 2});
  SceneObject& star = s.createObject("Spin", &holder);
  star.setLocalEulerAngles({-90, 0, 0});
  auto& anim = star.addComponent<AnimationScript>();
  anim.isAnimated = anim.isFloating = true;
  anim.floatSpeed = 0.05f;
  anim.floatRate = 10;
  s.endBatch();
  SceneObject& twin = s.createObject("Twin", &holder);
  twin.setLocalEulerAngles({-90, 0, 0});
  for (int frame = 0; frame < 8; ++frame) {
    rt.frame(kDt);
    twin.translate({0, 0, 0.05f * kDt / AnimationScript::kReferenceFrameSeconds});
  }
  EXPECT_NEAR((star.position() - twin.position()).length(), 0, 1e-4f);
  EXPECT_NEAR((star.position() - holder.position()).length(), 8 * 0.05f * kDt / AnimationScript::kReferenceFrameSeconds,
              1e-4f);
}

}  // namespace
}  // namespace g51
