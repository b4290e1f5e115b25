#include <gtest/gtest.h>

#include <cmath>

#include "game/drive/AnimationScript.h"
#include "game/drive/ViewerRange.h"
#include "platform/core/Runtime.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so phase ends land on whole frames

struct Pickup {
  test::TestRuntime rt;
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

void starSettings(AnimationScript& a) {
  a.isRotating = a.isFloating = a.isScaling = true;
  a.rotationAngle = {0, 0, 90};  // about the bob's own axis, as the course's stars spin
  a.rotationSpeed = 1;
  a.floatSpeed = 0.004f;
  a.floatRate = 0.8f;
  a.endScale = {2, 2, 2};
  a.scaleSpeed = 2;
  a.scaleRate = 0.6f;
}

TEST(AnimationScript, NothingMovesWhileGameTimeStandsStill) {
  Pickup p, twin;
  starSettings(*p.anim);
  starSettings(*twin.anim);
  p.run(20);
  twin.run(20);
  const Vec3 pos = p.object->position();
  const Quat rot = p.object->rotation();
  const Vec3 scale = p.object->localScale();
  p.rt.time().setTimeScale(0);  // pause or time-up
  p.run(600);
  EXPECT_EQ(p.object->position(), pos);
  EXPECT_EQ(p.object->rotation(), rot);
  EXPECT_EQ(p.object->localScale(), scale);
  p.rt.time().setTimeScale(1);
  // The pause left nothing behind: after the same game time it is where a twin that never
  // paused is, and a whole swing (four phases, 3.2 s) after the start the bob is on its start.
  p.run(185);
  twin.run(185);
  EXPECT_NEAR((p.object->position() - twin.object->position()).length(), 0, 1e-5f);
  EXPECT_LT(Quat::angleBetween(p.object->rotation(), twin.object->rotation()), 0.01f);
  EXPECT_NEAR((p.object->localScale() - twin.object->localScale()).length(), 0, 1e-5f);
  const float past = 205 * kDt - 3.2f;  // s of game time past the whole swing
  EXPECT_NEAR(p.object->position().z - 3, past * 0.004f * 60, 1e-5f);
}

// Far from the camera a star holds still, costing nothing to draw differently, and it is
// where it should be the moment it comes near: the bob and the spin are functions of time.
TEST(AnimationScript, HoldsStillBeyondItsDistanceFromTheViewerAndCatchesUpWhenNear) {
  Pickup p, twin;
  starSettings(*p.anim);
  starSettings(*twin.anim);
  p.anim->isScaling = twin.anim->isScaling = false;
  p.anim->floatRate = twin.anim->floatRate = 0.37f;  // phase ends between frames
  SceneObject& camera = p.rt.scene().createObject("Camera");
  camera.setPosition({1, 2, 60});
  p.anim->viewer = &camera;
  p.anim->animateWithin = 50;
  for (int frames : {13, 40, 77}) {
    const Vec3 pos = p.object->position();
    const Quat rot = p.object->rotation();
    p.run(frames);
    twin.run(frames);
    EXPECT_EQ(p.object->position(), pos) << frames;
    EXPECT_EQ(p.object->rotation(), rot) << frames;
    camera.setPosition({1, 2, 40});
    p.run(1);
    twin.run(1);
    EXPECT_NEAR((p.object->position() - twin.object->position()).length(), 0, 1e-5f) << frames;
    EXPECT_LT(Quat::angleBetween(p.object->rotation(), twin.object->rotation()), 0.01f) << frames;
    camera.setPosition({1, 2, 60});
  }
  // No limit without a viewer, or with none set.
  p.anim->viewer = nullptr;
  const Vec3 pos = p.object->position();
  p.run(5);
  EXPECT_NE(p.object->position(), pos);
}

TEST(AnimationScript, AViewersStarsMoveOnlyNearItAndThenAsUnwatchedTwinsDoWhereverItJumps) {
  // Six stars along x, all watched by one camera that jumps about; their twins, unwatched,
  // always animate. A near star must take its twin's spin and bob (the pulse eases, so it only
  // settles), a far one hold still; a star removed on the way leaves its viewer's list.
  struct Row {
    test::TestRuntime rt;
    std::vector<SceneObject*> stars;
    explicit Row(SceneObject* (*viewer)(Scene&)) {
      Scene& s = rt.scene();
      SceneObject* camera = viewer(s);
      s.beginBatch();
      for (int i = 0; i < 6; ++i) {
        SceneObject& o = s.createObject("Star");
        o.setPosition({40.0f * static_cast<float>(i), 0, 0});
        auto& a = o.addComponent<AnimationScript>();
        a.isAnimated = true;
        starSettings(a);
        a.viewer = camera;
        a.animateWithin = camera ? 50 : 0;
        stars.push_back(&o);
      }
      s.endBatch();
    }
  };
  Row watched([](Scene& s) { return &s.createObject("Camera"); });
  Row twins([](Scene&) -> SceneObject* { return nullptr; });
  SceneObject* camera = watched.rt.scene().find("Camera");
  auto near = [&](size_t i) { return (watched.stars[i]->position() - camera->position()).length() <= 50; };
  int frame = 0;
  for (float x : {0.0f, 200.0f, 100.0f, 0.0f, 140.0f}) {
    camera->setPosition({x, 0, 0});
    for (int k = 0; k < 37; ++k, ++frame) {
      std::vector<Vec3> before;
      for (SceneObject* o : watched.stars) before.push_back(o ? o->position() : Vec3{});
      watched.rt.frame(kDt);
      twins.rt.frame(kDt);
      for (size_t i = 0; i < watched.stars.size(); ++i) {
        SceneObject* o = watched.stars[i];
        if (!o) continue;
        if (near(i)) {
          EXPECT_NEAR((o->position() - twins.stars[i]->position()).length(), 0, 1e-4f) << x << " star " << i;
          EXPECT_LT(Quat::angleBetween(o->rotation(), twins.stars[i]->rotation()), 0.01f) << x << " star " << i;
        } else if (k > 0) {
          EXPECT_EQ(o->position(), before[i]) << x << " star " << i;
        }
      }
    }
    if (frame == 74) {  // at the third place, a star near the camera is picked up
      watched.rt.scene().destroy(*watched.stars[2]);
      watched.stars[2] = nullptr;
    }
  }
  auto* range = camera->getComponent<ViewerRange>();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->memberCount(), 5u);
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
  test::TestRuntime rt;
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
