#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/WorldRaycast.h"
#include "tests/platform/physics/PhysicsTestScene.h"

using namespace g51;
using namespace g51::test;

namespace {

const btVector3 kHalf(2, 0.5f, 3);

struct BoxRayCase {
  const char* name;
  btVector3 from, to;  ///< in the box's frame
  bool hits;
  btScalar fraction;   ///< where it meets the box, when it does
  btVector3 normal;    ///< box frame
  bool onAnEdge;       ///< exact only where no rotation rounds the edge away
};

const BoxRayCase kBoxRays[] = {
    {"down onto the top", {0.5f, 2, -1}, {0.5f, -1, -1}, true, 0.5f, {0, 1, 0}, false},
    {"up into the bottom", {1, -2.5f, 2}, {1, 1.5f, 2}, true, 0.5f, {0, -1, 0}, false},
    {"sideways into +x", {6, 0, 0}, {0, 0, 0}, true, 2.0f / 3, {1, 0, 0}, false},
    {"slanted into -z", {0, 0, -5}, {1, 0.2f, -1}, true, 0.5f, {0, 0, -1}, false},
    {"too short to reach", {0, 2, 0}, {0, 1, 0}, false, 0, {}, false},
    {"pointing away", {0, 2, 0}, {0, 4, 0}, false, 0, {}, false},
    {"beside it", {2.1f, 2, 0}, {2.1f, -2, 0}, false, 0, {}, false},
    {"past a corner", {3, 2, 3.5f}, {1.5f, -2, 3.5f}, false, 0, {}, false},
    {"from inside, on the way out", {0, 0.4f, 0}, {0, -3, 0}, false, 0, {}, false},
    {"from inside, out and beyond", {-1.9f, 0, 0}, {3, 0, 0}, false, 0, {}, false},
    {"from a face, inward", {0, 0.5f, 0}, {0, -1, 0}, true, 0, {0, 1, 0}, true},
    {"down through the top's edge", {2, 1.5f, 0}, {2, -0.5f, 0}, true, 0.5f, {0, 1, 0}, true},
    {"down through a top corner", {-2, 1.5f, 3}, {-2, -0.5f, 3}, true, 0.5f, {0, 1, 0}, true},
    {"along the top face", {-4, 0.5f, 0}, {0, 0.5f, 0}, true, 0.5f, {-1, 0, 0}, true},
    {"ending on the face", {0, 1.5f, 0}, {0, 0.5f, 0}, true, 1.0f, {0, 1, 0}, true},
};

btTransform boxPose(bool turned) {
  btTransform t;
  t.setIdentity();
  if (turned) {
    t.setRotation(btQuaternion(btVector3(0.3f, 1, -0.2f).normalized(), 0.7f));
    t.setOrigin(btVector3(40, -3, 12));
  }
  return t;
}

// Whether `point` lies inside one of the world's boxes grown by `margin`.
bool startsWithin(btCollisionWorld& world, const btVector3& point, float margin) {
  auto inside = [&](const btCollisionShape* shape, const btTransform& placed) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btVector3 local = placed.inverse() * point;
    for (int k = 0; k < 3; ++k)
      if (std::fabs(local[k]) > half[k] + margin) return false;
    return true;
  };
  for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = world.getCollisionObjectArray()[i];
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape->isCompound()) {
      if (inside(shape, o->getWorldTransform())) return true;
      continue;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int c = 0; c < compound->getNumChildShapes(); ++c)
      if (inside(compound->getChildShape(c), o->getWorldTransform() * compound->getChildTransform(c))) return true;
  }
  return false;
}

}  // namespace

TEST(Raycast, ABoxIsMetOnTheRightFaceAtTheRightPlace) {
  for (bool turned : {false, true}) {
    const btTransform pose = boxPose(turned);
    for (const BoxRayCase& c : kBoxRays) {
      if (turned && c.onAnEdge) continue;
      SCOPED_TRACE(std::string(c.name) + (turned ? ", turned box" : ""));
      btScalar fraction = -1;
      btVector3 normal(0, 0, 0);
      const bool hit = raycastBox(kHalf, pose, pose * c.from, pose * c.to, fraction, normal);
      ASSERT_EQ(hit, c.hits);
      if (!hit) continue;
      EXPECT_NEAR(fraction, c.fraction, 1e-5f);
      const btVector3 expected = pose.getBasis() * c.normal;
      EXPECT_NEAR(normal.dot(expected), 1.0f, 1e-5f) << normal.x() << " " << normal.y() << " " << normal.z();
    }
  }
}

// A wheel's ray is short and the ground's slab may be hundreds of metres wide: Bullet's
// default convex cast misses such a box. On a static slab and on a body's slab (a car's roof
// seen by another car's wheel), a short ray anywhere over it finds its top.
TEST(Raycast, AShortRayOverAWideSlabAlwaysFindsIt) {
  PhysicsTestScene t;
  {
    Batch b(t.scene());
    SceneObject& slab = t.scene().createObject("Slab");
    auto& box = slab.addComponent<BoxCollider>();
    box.size = {400, 1, 400};
    box.center = {0, -0.5f, 0};
    SceneObject& deck = t.scene().createObject("Deck");
    deck.setPosition({0, 20, 0});
    auto& body = deck.addComponent<RigidBody>();
    body.useGravity = false;
    auto& top = deck.addComponent<BoxCollider>();
    top.size = {300, 2, 300};
  }
  t.steps(1);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-140, 140);
  for (int i = 0; i < 400; ++i) {
    const float x = across(rng), z = across(rng);
    RaycastHit hit;
    ASSERT_TRUE(t.world->raycast({x, 0.3f, z}, {0, -1, 0}, 0.66f, hit)) << x << "," << z;
    EXPECT_NEAR(hit.distance, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.body, nullptr);
    ASSERT_TRUE(t.world->raycast({x, 21.3f, z}, {0, -1, 0}, 0.66f, hit)) << x << "," << z;
    EXPECT_NEAR(hit.distance, 0.3f, 1e-4f);
    ASSERT_NE(hit.body, nullptr);
    EXPECT_EQ(&hit.body->object(), t.scene().find("Deck"));
  }
}

// Against Bullet's GJK cast on a turned car of two boxes and a turned static crate, from all
// round: the same hits, the same child collider, the same place and face. Bullet's cast sees
// a box with its edges rounded by the collision margin (4 cm), so near an edge only the hit
// itself is compared.
TEST(Raycast, AgreesWithBulletsExactCastOnBoxesAndCompounds) {
  PhysicsTestScene t;
  SceneObject* car;
  BoxCollider *chassis, *roof;
  {
    Batch b(t.scene());
    car = &t.scene().createObject("Car");
    car->setPosition({0, 1, 0});
    car->setRotation(Quat::euler(8, 35, -5));
    auto& body = car->addComponent<RigidBody>();
    body.useGravity = false;
    chassis = &car->addComponent<BoxCollider>();
    chassis->size = {1.8f, 0.6f, 4.2f};
    roof = &car->addComponent<BoxCollider>();
    roof->size = {1.4f, 0.5f, 2.0f};
    roof->center = {0, 0.55f, -0.3f};
    SceneObject& crate = t.scene().createObject("Crate");
    crate.setPosition({4, 0.5f, 1});
    crate.setRotation(Quat::euler(0, -20, 12));
    crate.addComponent<BoxCollider>().size = {1.5f, 1, 2.5f};
  }
  t.steps(1);
  btCollisionWorld& bullet = t.world->bullet();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  const float kMargin = 0.05f;  // m, a little over Bullet's margin
  int hits = 0, clearHits = 0, edgeCases = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 from(unit(rng) * 8, 2 + unit(rng) * 3, unit(rng) * 8);
    const btVector3 aim(2 + unit(rng) * 3, 0.8f + unit(rng) * 0.8f, unit(rng) * 3);
    const btVector3 to = from + (aim - from) * 1.3f;
    struct ChildNoting : btCollisionWorld::ClosestRayResultCallback {
      using ClosestRayResultCallback::ClosestRayResultCallback;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, world);
      }
      int child = -1;
    };
    ChildNoting theirsNoted(from, to), oursNoted(from, to);
    theirsNoted.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet.rayTest(from, to, theirsNoted);
    raycastWorld(bullet, from, to, oursNoted);
    const int theirChild = theirsNoted.child, ourChild = oursNoted.child;
    if (startsWithin(bullet, from, kMargin)) continue;  // Bullet's cast from inside answers either way
    const float length = (to - from).length();
    // How near an edge a hit lies: the second-least distance of its point from a face plane.
    auto edgeDistance = [&](const btCollisionWorld::ClosestRayResultCallback& answered, int child) {
      const btCollisionShape* shape = answered.m_collisionObject->getCollisionShape();
      btTransform placed = answered.m_collisionObject->getWorldTransform();
      if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        placed = placed * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
      }
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 local = placed.inverse() * answered.m_hitPointWorld;
      float gaps[3];
      for (int k = 0; k < 3; ++k) gaps[k] = std::fabs(std::fabs(local[k]) - half[k]);
      std::sort(gaps, gaps + 3);
      return gaps[1];
    };
    if (theirsNoted.hasHit() != oursNoted.hasHit()) {
      // Only a ray grazing an edge, where the rounding decides, may be told apart.
      const auto& answered = oursNoted.hasHit() ? oursNoted : theirsNoted;
      EXPECT_LT(edgeDistance(answered, oursNoted.hasHit() ? ourChild : theirChild), kMargin)
          << "ray " << i << ": only " << (oursNoted.hasHit() ? "ours" : "Bullet's") << " met a box, away from its edges";
      ++edgeCases;
      continue;
    }
    if (!oursNoted.hasHit()) continue;
    ++hits;
    SCOPED_TRACE("ray " + std::to_string(i));
    // GJK stops within a millimetre of the face, which a slanting ray stretches along itself.
    const btVector3 dir = (to - from) / length;
    const float slant = std::fabs(dir.dot(oursNoted.m_hitNormalWorld));
    if (edgeDistance(oursNoted, ourChild) < kMargin || slant < 0.2f) continue;  // where the rounding shows
    ++clearHits;
    EXPECT_EQ(oursNoted.m_collisionObject, theirsNoted.m_collisionObject);
    EXPECT_EQ(ourChild, theirChild);
    EXPECT_NEAR(oursNoted.m_closestHitFraction * length, theirsNoted.m_closestHitFraction * length, 1.5e-3f / slant);
    EXPECT_GT(oursNoted.m_hitNormalWorld.dot(theirsNoted.m_hitNormalWorld.normalized()), 0.999f);
  }
  // The rays were aimed so that most of them meet something; a few graze an edge.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(clearHits, hits / 2);
  EXPECT_LT(edgeCases, 30);
  // And the world's own raycast names the child collider it met.
  RaycastHit hit;
  const Vec3 overRoof = car->position() + car->rotation() * (roof->center + Vec3{0, 2, 0});
  ASSERT_TRUE(t.world->raycast(overRoof, -car->up(), 5, hit));
  EXPECT_EQ(hit.collider, roof);
  const Vec3 overBonnet = car->position() + car->rotation() * Vec3{0, 2, 1.8f};
  ASSERT_TRUE(t.world->raycast(overBonnet, -car->up(), 5, hit));
  EXPECT_EQ(hit.collider, chassis);
}

// Rays cast together meet exactly what each would meet cast on its own: rays bunched as a
// car's wheels and rays spread over the whole world, down onto a height field, a slab, a
// crate and a car of two boxes, past a trigger, with the car's own body ignored, and rays of
// no length or direction among them.
TEST(Raycast, RaysCastTogetherMeetWhatEachMeetsAlone) {
  PhysicsTestScene t;
  RigidBody* carBody;
  {
    Batch b(t.scene());
    SceneObject& hills = t.scene().createObject("Hills");
    hills.setPosition({-20, 0, -20});
    auto& hf = hills.addComponent<HeightFieldCollider>();
    hf.samplesX = hf.samplesZ = 9;
    hf.cellSize = 2.5f;
    for (int i = 0; i < 81; ++i) hf.heights.push_back(0.4f * std::sin(0.7f * static_cast<float>(i)));
    SceneObject& slab = t.scene().createObject("Slab");
    slab.setPosition({15, -0.5f, 0});
    slab.addComponent<BoxCollider>().size = {20, 1, 40};
    SceneObject& crate = t.scene().createObject("Crate");
    crate.setPosition({12, 0.5f, 3});
    crate.setRotation(Quat::euler(0, 30, 0));
    crate.addComponent<BoxCollider>();
    SceneObject& car = t.scene().createObject("Car");
    car.setPosition({0, 1.2f, 0});
    car.setRotation(Quat::euler(3, 20, -2));
    carBody = &car.addComponent<RigidBody>();
    carBody->useGravity = false;
    car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.2f};
    auto& roof = car.addComponent<BoxCollider>();
    roof.size = {1.4f, 0.5f, 2};
    roof.center = {0, 0.55f, -0.3f};
  }
  t.boxTrigger("Gate", {12, 1, -3}, {6, 4, 1});
  t.steps(1);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(-1, 1);
  for (int round = 0; round < 200; ++round) {
    // Half the rounds a car's four wheels somewhere, half rays anywhere.
    const bool bunched = round % 2 == 0;
    const Vec3 centre{unit(rng) * 18, 1 + unit(rng) * 0.8f, unit(rng) * 18};
    std::vector<RayQuery> rays;
    for (int w = 0; w < 4; ++w) {
      const Vec3 at = bunched ? centre + Vec3{w % 2 ? 0.8f : -0.8f, 0, w < 2 ? 1.4f : -1.4f}
                              : Vec3{unit(rng) * 20, 1 + unit(rng) * 2, unit(rng) * 20};
      rays.push_back({at, Vec3{unit(rng) * 0.2f, -1, unit(rng) * 0.2f}, 0.5f + std::fabs(unit(rng)) * 2});
    }
    rays.push_back({centre, {0, -1, 0}, 0});  // no length
    rays.push_back({centre, {0, 0, 0}, 1});   // no direction
    for (RaycastFilter filter : {RaycastFilter{}, RaycastFilter{carBody, CollisionGroups::Solid},
                                 RaycastFilter{nullptr, CollisionGroups::Solid | CollisionGroups::Triggers}}) {
      std::vector<RayAnswer> together(rays.size());
      t.world->raycastEach(rays, together, filter);
      for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(round) + ", ray " + std::to_string(i));
        RaycastHit alone;
        const bool hit = t.world->raycast(rays[i].origin, rays[i].direction, rays[i].maxDistance, alone, filter);
        ASSERT_EQ(together[i].hit, hit);
        if (!hit) continue;
        // The same code meets the same face; a processor that fuses multiply-adds differently
        // in the two callers may round the last bit apart.
        EXPECT_NEAR(together[i].at.distance, alone.distance, 1e-5f);
        EXPECT_LT((together[i].at.point - alone.point).length(), 1e-5f);
        EXPECT_GT(together[i].at.normal.dot(alone.normal), 1 - 1e-6f);
        EXPECT_EQ(together[i].at.collider, alone.collider);
        EXPECT_EQ(together[i].at.body, alone.body);
      }
    }
  }
}
