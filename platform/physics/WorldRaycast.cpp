#include "platform/physics/WorldRaycast.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>
#include <utility>

namespace g51 {

namespace {

// Hands a compound child's hits on with the child's index, as Bullet's own compound walk does.
struct ChildHits : btCollisionWorld::RayResultCallback {
  ChildHits(btCollisionWorld::RayResultCallback& user, int child) : user_(user), child_(child) {
    m_closestHitFraction = user.m_closestHitFraction;
    m_collisionFilterGroup = user.m_collisionFilterGroup;
    m_collisionFilterMask = user.m_collisionFilterMask;
    m_flags = user.m_flags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return user_.needsCollision(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info{-1, child_};
    r.m_localShapeInfo = &info;
    const btScalar out = user_.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = user_.m_closestHitFraction;
    return out;
  }
  btCollisionWorld::RayResultCallback& user_;
  int child_;
};

void offerBoxHit(const btBoxShape& box, const btTransform& placed, const btTransform& from, const btTransform& to,
                 const btCollisionObject* object, int child, btCollisionWorld::RayResultCallback& callback) {
  btScalar fraction;
  btVector3 normal;
  if (!raycastBox(box.getHalfExtentsWithMargin(), placed, from.getOrigin(), to.getOrigin(), fraction, normal)) return;
  if (!(fraction < callback.m_closestHitFraction)) return;
  btCollisionWorld::LocalShapeInfo info{-1, child};
  btCollisionWorld::LocalRayResult r(object, child >= 0 ? &info : nullptr, normal, fraction);
  callback.addSingleResult(r, true);
}

void raycastShape(const btTransform& from, const btTransform& to, btCollisionObject* object,
                  const btCollisionShape* shape, const btTransform& placed, int child,
                  btCollisionWorld::RayResultCallback& callback) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    offerBoxHit(*static_cast<const btBoxShape*>(shape), placed, from, to, object, child, callback);
    return;
  }
  if (child < 0) {
    btCollisionWorld::rayTestSingle(from, to, object, shape, placed, callback);
    return;
  }
  ChildHits hits(callback, child);
  btCollisionWorld::rayTestSingle(from, to, object, shape, placed, hits);
}

void raycastObject(const btTransform& from, const btTransform& to, btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& callback) {
  const btCollisionShape* shape = object->getCollisionShape();
  const btTransform& placed = object->getWorldTransform();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    raycastShape(from, to, object, shape, placed, -1, callback);
    return;
  }
  // A body's compound holds a handful of children: each is tried where the ray crosses its
  // bounds (a box's own test is as cheap as that check).
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes() && callback.m_closestHitFraction > 0; ++i) {
    const btCollisionShape* childShape = compound->getChildShape(i);
    const btTransform childPlaced = placed * compound->getChildTransform(i);
    if (childShape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      btVector3 lo, hi, normal;
      btScalar param = 1;
      childShape->getAabb(childPlaced, lo, hi);
      if (!btRayAabb(from.getOrigin(), to.getOrigin(), lo, hi, param, normal)) continue;  // a start inside counts
    }
    raycastShape(from, to, object, childShape, childPlaced, i, callback);
  }
}

// The broadphase's visit of each proxy whose bounds the ray crosses, as Bullet's rayTest.
struct ProxyVisit : btBroadphaseRayCallback {
  ProxyVisit(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
      : callback_(callback) {
    from_.setIdentity();
    from_.setOrigin(from);
    to_.setIdentity();
    to_.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (callback_.m_closestHitFraction == btScalar(0)) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (callback_.needsCollision(object->getBroadphaseHandle())) raycastObject(from_, to_, object, callback_);
    return true;
  }
  btCollisionWorld::RayResultCallback& callback_;
  btTransform from_, to_;
};

// Every proxy overlapping a box, kept when the filter accepts it.
struct CandidateVisit : btBroadphaseAabbCallback {
  CandidateVisit(const btCollisionWorld::RayResultCallback& filter, std::vector<const btCollisionObject*>& out)
      : filter_(filter), out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) out_.push_back(object);
    return true;
  }
  const btCollisionWorld::RayResultCallback& filter_;
  std::vector<const btCollisionObject*>& out_;
};

}  // namespace

bool raycastBox(const btVector3& halfExtents, const btTransform& boxToWorld, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal) {
  const btTransform toBox = boxToWorld.inverse();
  const btVector3 p = toBox * from, d = toBox * to - p;
  // The segment is p + t d, t in [0, 1]; it is inside the box where it is inside all three
  // slabs. Entering means crossing a face from outside: a segment that starts inside meets
  // nothing, as with Bullet's convex casts.
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int enterAxis = -1;
  btScalar enterSide = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar h = halfExtents[i];
    if (d[i] == btScalar(0)) {
      if (p[i] < -h || p[i] > h) return false;  // alongside the slab, outside it
      continue;
    }
    const btScalar inv = btScalar(1) / d[i];
    btScalar near = (-h - p[i]) * inv, far = (h - p[i]) * inv;
    btScalar side = -1;  // the face it comes in through, on this axis
    if (near > far) {
      std::swap(near, far);
      side = 1;
    }
    if (near > enter) {
      enter = near;
      enterAxis = i;
      enterSide = side;
    }
    if (far < exit) exit = far;
  }
  if (enterAxis < 0 || enter > exit || enter < 0 || enter > 1) return false;
  btVector3 local(0, 0, 0);
  local[enterAxis] = enterSide;
  fraction = enter;
  normal = boxToWorld.getBasis() * local;
  return true;
}

void collectRayCandidates(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                          const btCollisionWorld::RayResultCallback& filter,
                          std::vector<const btCollisionObject*>& candidates) {
  candidates.clear();
  CandidateVisit visit(filter, candidates);
  world.getBroadphase()->aabbTest(lo, hi, visit);
}

void raycastCandidates(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                       const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
  btTransform fromT, toT;
  fromT.setIdentity();
  fromT.setOrigin(from);
  toT.setIdentity();
  toT.setOrigin(to);
  // The broadphase's bounds grown by a millimetre: a ray along a face that is also the face of
  // the bounds is met, as the broadphase's own (fattened) walk meets it.
  const btVector3 slack(btScalar(0.001), btScalar(0.001), btScalar(0.001));
  for (const btCollisionObject* object : candidates) {
    if (callback.m_closestHitFraction == btScalar(0)) return;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    btScalar param = 1;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, param, normal)) continue;
    raycastObject(fromT, toT, const_cast<btCollisionObject*>(object), callback);
  }
}

void raycastWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback) {
  ProxyVisit visit(from, to, callback);
  world.getBroadphase()->rayTest(from, to, visit);
}

}  // namespace g51
