#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

SceneObject& fallingBox(PhysicsTestScene& t, const Vec3& at) {
  Batch b(t.scene());
  SceneObject& o = t.scene().createObject("Box");
  o.setPosition(at);
  o.addComponent<RigidBody>().mass = 10;
  o.addComponent<BoxCollider>();
  return o;
}

}  // namespace

TEST(RigidBody, KinematicOnAndStraightBackLeavesTheBodyAtRest) {
  PhysicsTestScene t;
  t.ground();
  SceneObject& o = fallingBox(t, {0, 5, 0});
  auto* body = o.getComponent<RigidBody>();
  t.steps(1);
  body->setVelocity({3, 4, 5});
  body->setAngularVelocity({1, 2, 3});
  t.steps(2);
  ASSERT_GT(body->velocity().length(), 3.0f);
  body->setKinematic(true);
  EXPECT_TRUE(body->isKinematic());
  body->setKinematic(false);
  EXPECT_EQ(body->velocity(), Vec3::zero());
  EXPECT_EQ(body->angularVelocity(), Vec3::zero());
  Vec3 before = o.position();
  t.steps(1);
  // One step of free fall from rest: no sideways drift left from the old motion.
  EXPECT_NEAR(o.position().x, before.x, 1e-4f);
  EXPECT_NEAR(o.position().z, before.z, 1e-4f);
  EXPECT_LT(o.position().y, before.y);
}

TEST(RigidBody, FallsAndRestsOnTheGroundWithItsTransformFollowing) {
  PhysicsTestScene t;
  t.ground();
  SceneObject& o = fallingBox(t, {0, 3, 0});
  t.steps(150);
  EXPECT_NEAR(o.position().y, 0.5f, 0.03f);  // a 1 m box resting on y = 0
  EXPECT_LT(o.getComponent<RigidBody>()->velocity().length(), 0.05f);
}

TEST(RigidBody, GameCodeMovingTheObjectMovesTheBody) {
  PhysicsTestScene t;
  t.ground();
  SceneObject& o = fallingBox(t, {0, 0.5f, 0});
  t.steps(50);
  // A respawn-style move: the transform is set directly, no physics call.
  o.setPosition({20, 4, -3});
  o.setRotation(Quat::euler(0, 90, 0));
  t.steps(1);
  EXPECT_NEAR(o.position().x, 20, 1e-3f);
  EXPECT_NEAR(o.position().z, -3, 1e-3f);
  EXPECT_GT(o.position().y, 3.9f);
  EXPECT_LT(o.position().y, 4.0f);  // falling from there
  EXPECT_NEAR(o.eulerAngles().y, 90, 0.1f);
  // teleport() is the explicit form and takes effect before any step.
  o.getComponent<RigidBody>()->teleport({-5, 1, 0}, Quat::identity());
  RaycastHit hit;
  ASSERT_TRUE(t.world->raycast({-5, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_EQ(hit.body, o.getComponent<RigidBody>());
}

TEST(RigidBody, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // m/s after one 0.02 s step of (20, 0, 0) on 10 kg without gravity
  };
  const Case cases[] = {{ForceMode::Force, 20.0f / 10 * 0.02f},
                        {ForceMode::Acceleration, 20.0f * 0.02f},
                        {ForceMode::Impulse, 20.0f / 10},
                        {ForceMode::VelocityChange, 20.0f}};
  for (const Case& c : cases) {
    PhysicsTestScene t;
    RigidBody* body = nullptr;
    {
      Batch b(t.scene());
      SceneObject& o = t.scene().createObject("B");
      body = &o.addComponent<RigidBody>();
      body->mass = 10;
      body->useGravity = false;
      o.addComponent<SphereCollider>();
    }
    t.steps(1);
    body->addForce({20, 0, 0}, c.mode);
    t.steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST(Colliders, AnInactiveObjectsColliderLeavesTheWorldAndComesBack) {
  PhysicsTestScene t;
  SceneObject& g = t.ground();
  RaycastHit hit;
  ASSERT_TRUE(t.world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  g.setActive(false);
  EXPECT_FALSE(t.world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  g.setActive(true);
  EXPECT_TRUE(t.world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

TEST(Colliders, RaysSkipTriggersAndTheIgnoredBody) {
  PhysicsTestScene t;
  t.ground();
  t.boxTrigger("Star", {0, 2, 0});
  SceneObject& car = t.ball("Car", {0, 4, 0});
  t.steps(1);
  RaycastHit hit;
  RaycastFilter own;
  own.ignore = car.getComponent<RigidBody>();
  ASSERT_TRUE(t.world->raycast({0, 4, 0}, {0, -1, 0}, 10, hit, own));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  // Asked for, the trigger is found.
  RaycastFilter withTriggers = own;
  withTriggers.mask = CollisionGroups::Solid | CollisionGroups::Triggers;
  ASSERT_TRUE(t.world->raycast({0, 4, 0}, {0, -1, 0}, 10, hit, withTriggers));
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

TEST(Colliders, AStaticColliderFollowsItsObjectOncePerFrame) {
  PhysicsTestScene t;
  SceneObject& g = t.ground(5);
  t.steps(1);
  g.setPosition({100, 0, 0});
  t.steps(1);  // re-placed after the frame's updates
  RaycastHit hit;
  EXPECT_FALSE(t.world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_TRUE(t.world->raycast({100, 5, 0}, {0, -1, 0}, 10, hit));
}

TEST(Colliders, CollidersThatBecomeStaticLaterFollowTheirObjectsToo) {
  // The world keeps its own list of static colliders to check: one added after the first
  // frame, one left behind by its body, and one taken out of the world must all be right.
  PhysicsTestScene t;
  SceneObject& first = t.ground(5);
  SceneObject& ball = t.ball("Ball", {0, 0, 50}, 1);
  t.steps(1);
  SceneObject& later = t.ground(5);
  later.setPosition({100, 0, 0});
  t.steps(1);
  RaycastHit hit;
  EXPECT_TRUE(t.world->raycast({100, 5, 0}, {0, -1, 0}, 10, hit));
  ball.getComponent<RigidBody>()->setEnabled(false);  // its collider stays, now static
  first.getComponent<BoxCollider>()->setEnabled(false);
  first.setPosition({0, 0, -100});
  ball.setPosition({50, 0, 50});
  t.steps(1);
  EXPECT_TRUE(t.world->raycast({100, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_FALSE(t.world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_FALSE(t.world->raycast({0, 5, -100}, {0, -1, 0}, 10, hit));
  EXPECT_FALSE(t.world->raycast({0, 5, 50}, {0, -1, 0}, 10, hit));
  ASSERT_TRUE(t.world->raycast({50, 5, 50}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, ball.getComponent<SphereCollider>());
  EXPECT_EQ(hit.body, nullptr);
}

TEST(HeightField, RaysAndBodiesMeetTheSameTrianglesAsHeightAt) {
  PhysicsTestScene t;
  SceneObject* groundObject = nullptr;
  {
    Batch b(t.scene());
    SceneObject& g = t.scene().createObject("Terrain");
    g.setPosition({-20, 0, -20});
    auto& hf = g.addComponent<HeightFieldCollider>();
    hf.samplesX = 5;
    hf.samplesZ = 4;
    hf.cellSize = 10;
    hf.heights = {0, 1, 2, 3, 4,  //
                  1, 5, 0, 2, 1,  //
                  2, 0, 7, 1, 0,  //
                  0, 3, 1, 1, 6};
    groundObject = &g;
  }
  auto* hf = groundObject->getComponent<HeightFieldCollider>();
  const Vec2 probes[] = {{3, 7}, {7, 3}, {12, 18}, {18, 12}, {25, 25}, {37, 27}, {5, 5}, {15, 5}};
  for (Vec2 p : probes) {
    RaycastHit hit;
    ASSERT_TRUE(t.world->raycast({p.x - 20, 50, p.y - 20}, {0, -1, 0}, 100, hit)) << p.x << "," << p.y;
    EXPECT_NEAR(hit.point.y, hf->heightAt(p.x, p.y), 1e-3f) << p.x << "," << p.y;
  }
  EXPECT_FLOAT_EQ(hf->heightAt(10, 10), 5);
  EXPECT_FLOAT_EQ(hf->heightAt(-1, 0), 0);
  // A ball dropped on a slope lands on the same surface and rolls on it.
  SceneObject& ball = t.ball("Ball", {-5, 12, -15}, 0.5f);
  ball.getComponent<RigidBody>()->useGravity = true;
  ball.getComponent<RigidBody>()->refresh();
  for (int i = 0; i < 100; ++i) {
    t.steps(1);
    if (i < 70) continue;  // still falling
    Vec3 p = ball.position();
    float ground = hf->heightAt(p.x + 20, p.z + 20);
    EXPECT_GT(p.y - ground, 0.45f) << i;  // never sinks in
    EXPECT_LT(p.y - ground, 0.75f) << i;  // and stays on it (a slope lifts the centre a bit)
  }
}

TEST(RigidBody, InterpolationShowsSmoothMotionBetweenStepsAndStepsFromTheTruePose) {
  // A component that records what the physics step sees, and moves the body when told.
  struct Probe : Component {
    const char* className() const override { return "Probe"; }
    void onUpdate() override {
      if (jumpTo) {
        object().setPosition(*jumpTo);
        jumpTo.reset();
      }
    }
    std::optional<Vec3> jumpTo;
  };
  PhysicsTestScene t;
  RigidBody* body;
  Probe* probe;
  {
    Batch b(t.scene());
    SceneObject& o = t.scene().createObject("Ball");
    body = &o.addComponent<RigidBody>();
    body->useGravity = false;
    body->interpolate = true;
    o.addComponent<SphereCollider>();
    probe = &o.addComponent<Probe>();
  }
  t.rt.frame(1.0f / 60);
  body->setVelocity({10, 0, 0});
  std::vector<float> xs;
  for (int i = 0; i < 60; ++i) {
    t.rt.frame(1.0f / 60);
    xs.push_back(body->object().position().x);
  }
  // 60 fps over 50 Hz steps: every frame moves on by about 10/60 m, none stands still.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 10.0f / 60, 0.02f) << i;
  // The world itself is where the steps put it: one step behind at most on screen.
  float shown = body->object().position().x;
  RaycastHit hit;
  ASSERT_TRUE(t.world->raycast({shown + 5, 0, 0}, {-1, 0, 0}, 20, hit));
  EXPECT_GE(hit.point.x - 0.5f, shown - 1e-3f);
  EXPECT_LE(hit.point.x - 0.5f, shown + 10.0f * 0.02f + 1e-3f);
  // Game code moving the object in an update is not undone by the interpolation.
  probe->jumpTo = Vec3{-50, 0, 0};
  t.rt.frame(1.0f / 60);
  t.rt.frame(1.0f / 60);
  EXPECT_LT(body->object().position().x, -49.0f);
  EXPECT_GT(body->object().position().x, -50.0f);
}

// Flat ground 100 m across at y = 0, as thin as a course's terrain: a height field.
static void thinGround(PhysicsTestScene& t) {
  Batch b(t.scene());
  SceneObject& g = t.scene().createObject("Terrain");
  g.setPosition({-50, 0, -50});
  auto& hf = g.addComponent<HeightFieldCollider>();
  hf.samplesX = hf.samplesZ = 3;
  hf.cellSize = 50;
  hf.heights.assign(9, 0.0f);
}

// A 2 x 0.4 x 4 m slab of a ton at `y`, with continuous collision or without.
static RigidBody& slab(PhysicsTestScene& t, float y, bool continuous) {
  Batch b(t.scene());
  SceneObject& o = t.scene().createObject("Slab");
  o.setPosition({0, y, 0});
  auto& body = o.addComponent<RigidBody>();
  body.mass = 1000;
  if (continuous) {
    body.ccdMotionThreshold = 0.1f;
    body.ccdSweptSphereRadius = 0.2f;
  }
  o.addComponent<BoxCollider>().size = {2, 0.4f, 4};
  return body;
}

// A slab fired at thin ground faster than it can cross in a step: with continuous collision
// it stops on the ground; without, it comes out underneath (the case to guard against: a car
// from a high jump ending under the road).
TEST(RigidBody, ContinuousCollisionStopsAFastBodyOnThinGroundInsteadOfThroughIt) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    PhysicsTestScene t;
    thinGround(t);
    RigidBody& body = slab(t, 1, continuous);
    body.setVelocity({10, -60, 0});  // 1.2 m down per 0.02 s step
    t.steps(60);
    const Vec3 p = body.object().position();
    if (continuous) {
      EXPECT_NEAR(p.y, 0.2f, 0.05f) << "resting on the ground";
      EXPECT_GT(p.x, 0.5f) << "its motion along the ground was kept";
    } else {
      EXPECT_LT(p.y, 0.0f) << "the case continuous collision is for";
    }
  }
}

// Continuous collision stops a body only where its path comes down onto a floor: one
// already under the ground rises out through it.
TEST(RigidBody, ContinuousCollisionLetsABodyUnderTheGroundRiseOut) {
  PhysicsTestScene t;
  thinGround(t);
  RigidBody& body = slab(t, -1, true);
  body.useGravity = false;
  body.refresh();
  body.setVelocity({0, 30, 0});
  t.steps(10);
  EXPECT_GT(body.object().position().y, 1.0f);
}

TEST(RigidBody, TwoForcesAtOnceMoveTheBodyExactlyAsTwoSinglePushes) {
  // Off-centre points and unequal forces, so a swapped pairing or a wrong lever arm shows
  // in the turning as well as the motion; the sums must match to the last bit.
  const Vec3 forceA{30, 5, -12}, pointA{0.4f, -0.3f, 0.9f}, forceB{-4, 60, 7}, pointB{-0.5f, -0.3f, -1.1f};
  auto pushed = [&](bool together) {
    PhysicsTestScene t;
    RigidBody* body = nullptr;
    SceneObject* obj = nullptr;
    {
      Batch b(t.scene());
      SceneObject& o = t.scene().createObject("B");
      obj = &o;
      o.setPosition({1, 2, 3});
      o.setRotation(Quat::euler(10, 35, -20));
      body = &o.addComponent<RigidBody>();
      body->mass = 10;
      body->useGravity = false;
      o.addComponent<BoxCollider>().size = {1.6f, 0.8f, 3.5f};
    }
    t.steps(1);
    const Vec3 atA = obj->position() + obj->rotation() * pointA, atB = obj->position() + obj->rotation() * pointB;
    if (together) {
      body->addForcesAtPositions(forceA, atA, forceB, atB);
    } else {
      body->addForceAtPosition(forceA, atA);
      body->addForceAtPosition(forceB, atB);
    }
    t.steps(1);
    return std::pair{body->velocity(), body->angularVelocity()};
  };
  const auto single = pushed(false), together = pushed(true);
  ASSERT_GT(single.second.length(), 0.01f);  // the pushes do turn it
  EXPECT_EQ(together.first, single.first);
  EXPECT_EQ(together.second, single.second);
}
