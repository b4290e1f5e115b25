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

// A car-like target 5 m up, facing +x, on a body that ignores gravity (so a test sets its
// speed), followed by a camera with a lens. A roof above 0 adds the car's box up to it.
namespace {
struct FollowedCar {
  ArcadeTestScene t;
  SceneObject* target = nullptr;
  FollowCamera* cam = nullptr;
  Camera* lens = nullptr;

  explicit FollowedCar(float roof = 0) {
    Batch b(t.scene());
    target = &t.scene().createObject("Target");
    target->setPosition({0, 5, 0});
    target->setRotation(Quat::euler(0, 90, 0));
    if (roof > 0) {
      auto& box = target->addComponent<BoxCollider>();
      box.center = {0, roof / 2, 0};
      box.size = {2, roof, 4};
    }
    target->addComponent<RigidBody>().useGravity = false;
    SceneObject& co = t.scene().createObject("Camera");
    lens = &co.addComponent<Camera>();
    cam = &co.addComponent<FollowCamera>();
    cam->target = target;
  }

  /// Drives at `speed` m/s along +x for `frames` frames after the camera's first placement.
  void drive(float speed, int frames) {
    cam->initialise();
    target->getComponent<RigidBody>()->setVelocity({speed, 0, 0});
    t.steps(frames);
  }

  /// From the camera to `p`, world axes.
  Vec3 toEye(const Vec3& p) const { return p - cam->object().position(); }
};
}  // namespace

TEST(FollowCamera, AtOneHundredMphTheCarStaysAtLeastATenthOfTheScreenWide) {
  FollowedCar c;
  c.drive(44.7f, 180);  // 100 mph
  ASSERT_GT(c.target->position().x, 100.0f) << "the target moves";
  const float depth = c.toEye(c.target->position()).dot(c.cam->object().forward());
  const float halfWidthTan = std::tan(c.lens->fieldOfView * 0.5f * 3.14159265f / 180) * 16.0f / 9;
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
// pushes the car lowest; for a tall car too, which the camera aims higher at.
TEST(FollowCamera, KeepsTheWholeCarAboveTheBottomMiddleOfTheScreen) {
  for (float roof : {0.0f, 2.5f})
  for (float speed : {0.0f, 20.0f, 44.7f}) {
    SCOPED_TRACE(testing::Message() << "roof " << roof << ", speed " << speed);
    FollowedCar c(roof);
    c.drive(speed, 180);
    const Vec3 toWheels = c.toEye(c.target->position() - Vec3{0, 0.6f, 0});
    const float depth = toWheels.dot(c.cam->object().forward());
    const float up = toWheels.dot(c.cam->object().up());
    const float halfHeightTan = std::tan(c.lens->fieldOfView * 0.5f * 3.14159265f / 180);
    const float fromTop = (1 - up / (depth * halfHeightTan)) / 2;  // 0 top .. 1 bottom
    EXPECT_LT(fromTop, 500.0f / 720) << "depth " << depth;
  }
}

// A tall car (the truck's cab stands 2.5 m above its origin) is framed from further back
// and higher, so the road 30 m ahead still shows above its roof instead of behind it. (The
// target has a body, as a car has: the camera's clear-line ray skips its own target's body; a
// bare box would be a static wall around the ray's start.)
TEST(FollowCamera, ShowsTheRoadAheadOverATallCarsRoof) {
  for (float roof : {1.45f, 2.5f}) {
    SCOPED_TRACE(roof);
    FollowedCar c(roof);
    c.drive(0, 60);
    auto elevation = [&](const Vec3& p) {  // tangent of the angle above the view's axis
      const Vec3 d = c.toEye(p);
      return d.dot(c.cam->object().up()) / d.dot(c.cam->object().forward());
    };
    const Vec3 roofFront = c.target->position() + Vec3{2, roof, 0};
    const Vec3 roadAhead = c.target->position() + Vec3{30, -0.6f, 0};
    EXPECT_GT(elevation(roadAhead), elevation(roofFront));
  }
}
