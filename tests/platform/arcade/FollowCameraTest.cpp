#include <gtest/gtest.h>

#include <cmath>

#include "platform/arcade/FollowCamera.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Camera.h"
#include "tests/platform/arcade/ArcadeTestScene.h"

using namespace g51;
using namespace g51::test;

TEST(FollowCamera, FollowsFromBehindAndAboveAndKeepsTheHorizonLevelWhenAsked) {
  struct Case {
    bool stayLevel;
    bool level;  // the camera's right vector stays horizontal
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.stayLevel);
    ArcadeTestScene t;
    SceneObject* target;
    FollowCamera* cam;
    {
      Batch b(t.scene());
      target = &t.scene().createObject("Target");
      target->setRotation(Quat::euler(0, 90, 0));  // facing +x
      SceneObject& co = t.scene().createObject("Camera");
      cam = &co.addComponent<FollowCamera>();
      cam->target = target;
      cam->stayLevel = c.stayLevel;
    }
    cam->initialise();
    Vec3 offset = cam->object().position() - target->position();
    EXPECT_NEAR(offset.x, -cam->distance, 1e-3f);  // straight behind
    EXPECT_NEAR(offset.y, cam->height, 1e-3f);
    // The target drives off and banks 30 degrees; the camera catches up smoothly.
    Vec3 previous = cam->object().position();
    float biggestJump = 0;
    for (int i = 0; i < 200; ++i) {
      target->translateWorld({0.2f, 0, 0});
      target->setRotation(Quat::euler(0, 90, 30));
      t.steps(1);
      biggestJump = std::max(biggestJump, Vec3::distance(cam->object().position(), previous));
      previous = cam->object().position();
    }
    offset = cam->object().position() - target->position();
    EXPECT_LT(offset.x, -cam->distance * 0.8f);
    EXPECT_GT(offset.y, 0.5f);
    EXPECT_LT(biggestJump, 0.5f);  // smoothed: no snapping
    // Looking at the target.
    Vec3 toTarget = (target->position() - cam->object().position()).normalized();
    EXPECT_GT(cam->object().forward().dot(toTarget), 0.95f);
    float tilt = std::fabs(cam->object().right().y);
    if (c.level) EXPECT_LT(tilt, 0.02f);
    else EXPECT_GT(tilt, 0.3f);
  }
}

TEST(FollowCamera, AtOneHundredMphTheCarStaysAtLeastATenthOfTheScreenWide) {
  ArcadeTestScene t;
  SceneObject* target;
  FollowCamera* cam;
  Camera* lens;
  {
    Batch b(t.scene());
    target = &t.scene().createObject("Target");
    target->setPosition({0, 5, 0});
    target->setRotation(Quat::euler(0, 90, 0));  // facing +x
    auto& body = target->addComponent<RigidBody>();
    body.useGravity = false;
    SceneObject& co = t.scene().createObject("Camera");
    lens = &co.addComponent<Camera>();
    cam = &co.addComponent<FollowCamera>();
    cam->target = target;
  }
  cam->initialise();
  target->getComponent<RigidBody>()->setVelocity({44.7f, 0, 0});  // 100 mph
  t.steps(180);
  ASSERT_GT(target->position().x, 100.0f) << "the target moves";
  const Vec3 toCar = target->position() - cam->object().position();
  const float depth = toCar.dot(cam->object().forward());
  const float halfWidthTan = std::tan(lens->fieldOfView * 0.5f * 3.14159265f / 180) * 16.0f / 9;
  const float hatchbackWidth = 1.66f;  // the narrowest car
  EXPECT_GE(hatchbackWidth / (2 * depth * halfWidthTan), 0.1f) << "depth " << depth;
}

TEST(FollowCamera, PullsInFrontOfAWallBetweenItAndTheCar) {
  ArcadeTestScene t;
  SceneObject* target;
  FollowCamera* cam;
  {
    Batch b(t.scene());
    target = &t.scene().createObject("Target");
    SceneObject& wall = t.scene().createObject("Wall");
    wall.setPosition({0, 2, -3});
    wall.addComponent<BoxCollider>().size = {10, 4, 0.5f};
    SceneObject& co = t.scene().createObject("Camera");
    cam = &co.addComponent<FollowCamera>();
    cam->target = target;
  }
  t.steps(30);
  EXPECT_GT(cam->object().position().z, -3.0f);
}

// The driving HUD's speed panel covers the bottom middle of the screen from 500 of 720
// canvas units down; the car's lowest point (its wheels touch the road about 0.6 m below
// the car's origin) must be drawn above it, at rest and at speed, where the look-ahead
// pushes the car lowest.
TEST(FollowCamera, KeepsTheWholeCarAboveTheBottomMiddleOfTheScreen) {
  for (float speed : {0.0f, 20.0f, 44.7f}) {
    SCOPED_TRACE(speed);
    ArcadeTestScene t;
    SceneObject* target;
    FollowCamera* cam;
    Camera* lens;
    {
      Batch b(t.scene());
      target = &t.scene().createObject("Target");
      target->setPosition({0, 5, 0});
      target->setRotation(Quat::euler(0, 90, 0));  // facing +x
      auto& body = target->addComponent<RigidBody>();
      body.useGravity = false;
      SceneObject& co = t.scene().createObject("Camera");
      lens = &co.addComponent<Camera>();
      cam = &co.addComponent<FollowCamera>();
      cam->target = target;
    }
    cam->initialise();
    target->getComponent<RigidBody>()->setVelocity({speed, 0, 0});
    t.steps(180);
    const Vec3 wheelsDown = target->position() - Vec3{0, 0.6f, 0};
    const Vec3 toWheels = wheelsDown - cam->object().position();
    const float depth = toWheels.dot(cam->object().forward());
    const float up = toWheels.dot(cam->object().up());
    const float halfHeightTan = std::tan(lens->fieldOfView * 0.5f * 3.14159265f / 180);
    const float fromTop = (1 - up / (depth * halfHeightTan)) / 2;  // 0 top .. 1 bottom
    EXPECT_LT(fromTop, 500.0f / 720) << "depth " << depth;
  }
}

// A tall car (the truck's cab stands 2.5 m above its origin) is framed from further back
// and higher, so the road 30 m ahead still shows above its roof instead of behind it.
TEST(FollowCamera, ShowsTheRoadAheadOverATallCarsRoof) {
  for (float roof : {1.45f, 2.5f}) {
    SCOPED_TRACE(roof);
    ArcadeTestScene t;
    SceneObject* target;
    FollowCamera* cam;
    {
      Batch b(t.scene());
      target = &t.scene().createObject("Target");
      target->setPosition({0, 5, 0});
      target->setRotation(Quat::euler(0, 90, 0));  // facing +x
      auto& box = target->addComponent<BoxCollider>();
      box.center = {0, roof / 2, 0};
      box.size = {2, roof, 4};
      // A body, as a car has: the camera's clear-line ray skips its own target's body. A
      // bare box would be a static wall around the ray's start, met or not by the ray
      // depending on the processor's rounding.
      target->addComponent<RigidBody>().useGravity = false;
      SceneObject& co = t.scene().createObject("Camera");
      cam = &co.addComponent<FollowCamera>();
      cam->target = target;
    }
    cam->initialise();
    t.steps(60);
    const SceneObject& eye = cam->object();
    auto elevation = [&](const Vec3& p) {  // tangent of the angle above the view's axis
      const Vec3 d = p - eye.position();
      return d.dot(eye.up()) / d.dot(eye.forward());
    };
    const Vec3 roofFront = target->position() + Vec3{2, roof, 0};
    const Vec3 roadAhead = target->position() + Vec3{30, -0.6f, 0};
    EXPECT_GT(elevation(roadAhead), elevation(roofFront));
  }
}
