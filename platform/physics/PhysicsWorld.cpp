#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorldRaycast.h"

namespace g51 {

// A closest-hit ray that skips one body (a wheel's own chassis) and remembers which child of
// a compound it hit.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), skip_(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skip_ && ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* skip_;
  int childIndex = -1;
};

namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
};

Pose objectPose(const SceneObject& o) { return {o.position(), o.rotation()}; }

// The world pose of a collider's shape: its object's pose times the shape's own offset.
btTransform shapeWorldTransform(const ColliderProxy& p) {
  const SceneObject& o = p.collider->object();
  Quat r = o.rotation();
  return toBt(o.position() + r * p.offset, (r * p.rotation).normalized());
}

ColliderProxy* colliderProxyOf(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

BodyProxy* bodyProxyOf(const btCollisionObject* o) {
  return o->getUserIndex() == kBodyObject ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

Collider* liveCollider(Scene& scene, uint64_t id) {
  auto* c = dynamic_cast<Collider*>(scene.componentById(id));
  return (c && !c->destroyed() && c->inWorld()) ? c : nullptr;
}

}  // namespace

Collider* BodyProxy::primary() const {
  for (auto* s : solids)
    if (&s->collider->object() == &body->object()) return s->collider;
  return solids.empty() ? nullptr : solids.front()->collider;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) { onSceneUnload(); }

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world must not point into it.
  for (auto& p : colliders_)
    if (p->collider) p->collider->proxy_ = nullptr;
  for (auto& b : bodies_)
    if (b->body) b->body->proxy_ = nullptr;
  for (auto& b : bodies_)
    if (b->rigid) world_->removeRigidBody(b->rigid.get());
  for (auto& p : colliders_)
    if (p->object) world_->removeCollisionObject(p->object.get());
}

void PhysicsWorld::onSceneUnload() {
  for (auto& p : colliders_)
    if (p->collider) p->collider->proxy_ = nullptr;
  for (auto& b : bodies_)
    if (b->body) b->body->proxy_ = nullptr;
  if (world_) {
    for (auto& b : bodies_)
      if (b->rigid) world_->removeRigidBody(b->rigid.get());
    for (auto& p : colliders_)
      if (p->object) world_->removeCollisionObject(p->object.get());
  }
  bodies_.clear();
  colliders_.clear();
  statics_.clear();
  beforeStep_.clear();
  tracker_.clear();
  entries_.clear();
  // A fresh Bullet world per scene: no pair cache or solver state carries over, so a scene
  // plays the same however often it is reloaded.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, and
  // are written through when made: some 4 MB, a few milliseconds of every scene load for
  // room we never use (a drive with sixteen chase cars keeps well under a hundred pairs).
  // Past the pools Bullet takes memory from the heap, so nothing changes but the cost.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(toBt(gravity_));
  // Only moving objects are re-bounded each step; static ones sleep (see placeOwnObject).
  world_->setForceUpdateAllAabbs(false);
  steps_ = 0;
}

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (auto& b : bodies_)
    if (b->rigid && b->body->useGravity && !b->body->isKinematic()) {
      b->rigid->setGravity(toBt(g));
      b->rigid->activate(true);
    }
}

// ---- colliders ----------------------------------------------------------------------------

BodyProxy* PhysicsWorld::bodyProxyFor(const Collider& c) const {
  // The nearest rigid body decides; a disabled one leaves its colliders static.
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    if (auto* rb = o->getComponent<RigidBody>()) return rb->proxy_;
  return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
  if (c.proxy_ || c.destroyed()) return;
  ColliderShape s = c.createShape(c.object().lossyScale());
  if (!s.shape) {
    runtime_->log().warning(std::string(c.className()) + " on \"" + c.object().name() + "\" has no valid shape");
    return;
  }
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *owned;
  p.collider = &c;
  p.id = c.id();
  p.trigger = c.isTrigger;
  p.shape = std::move(s.shape);
  p.offset = s.offset;
  p.rotation = s.rotation;
  c.proxy_ = &p;
  colliders_.push_back(std::move(owned));
  BodyProxy* b = bodyProxyFor(c);
  if (b && !p.trigger) {
    attachToBody(p, *b);
  } else {
    p.body = b;
    if (b) b->triggers.push_back(&p);
    placeOwnObject(p);
  }
}

void PhysicsWorld::placeOwnObject(ColliderProxy& p) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setWorldTransform(shapeWorldTransform(p));
  o->setUserPointer(&p);
  o->setUserIndex(kColliderObject);
  o->setFriction(p.collider->friction);
  o->setRestitution(p.collider->restitution);
  int flags = o->getCollisionFlags();
  int group, mask;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p.body) {
    // Carried along by the body: moved by us after every step, never simulated.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    group = CollisionGroups::MovingTrigger;
    mask = CollisionGroups::MovingTriggerMask;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    group = p.trigger ? CollisionGroups::StaticTrigger : CollisionGroups::Static;
    mask = p.trigger ? CollisionGroups::StaticTriggerMask : CollisionGroups::StaticMask;
  }
  o->setCollisionFlags(flags);
  world_->addCollisionObject(o.get(), group, mask);
  if (p.body) {
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A sleeping static object is skipped when the world re-bounds objects each step; it still
    // collides with anything awake.
    o->forceActivationState(ISLAND_SLEEPING);
  }
  p.placedStamp = p.collider->object().worldTransformStamp();
  Pose pose = objectPose(p.collider->object());
  p.placedPosition = pose.position;
  p.placedRotation = pose.rotation;
  p.object = std::move(o);
  staticsStale_ = true;
}

void PhysicsWorld::afterUpdates() {
  if (staticsStale_) {
    statics_.clear();
    for (auto& p : colliders_)
      if (!p->body && p->object) statics_.push_back({&p->collider->object(), p->placedStamp, p.get()});
    staticsStale_ = false;
  }
  for (StaticWatch& w : statics_) {
    const uint64_t stamp = w.object->worldTransformStamp();
    if (stamp == w.stamp) continue;
    w.stamp = stamp;
    followStaticCollider(*w.proxy);
  }
}

void PhysicsWorld::followStaticCollider(ColliderProxy& p) {
  const SceneObject& o = p.collider->object();
  // Nearly every static collider stands still: its stamps say so without computing its pose.
  const uint64_t stamp = o.worldTransformStamp();
  if (stamp == p.placedStamp) return;
  p.placedStamp = stamp;
  Vec3 pos = o.position();
  Quat rot = o.rotation();
  if (pos == p.placedPosition && rot == p.placedRotation) return;
  p.placedPosition = pos;
  p.placedRotation = rot;
  p.object->setWorldTransform(shapeWorldTransform(p));
  world_->updateSingleAabb(p.object.get());
}

void PhysicsWorld::attachToBody(ColliderProxy& p, BodyProxy& b) {
  p.body = &b;
  b.solids.push_back(&p);
  if (b.rigid) rebuildCompound(b);
}

void PhysicsWorld::detachFromBody(ColliderProxy& p) {
  BodyProxy* b = p.body;
  if (!b) return;
  p.body = nullptr;
  auto& list = p.trigger ? b->triggers : b->solids;
  list.erase(std::remove(list.begin(), list.end(), &p), list.end());
  if (!p.trigger && b->rigid) rebuildCompound(*b);
}

void PhysicsWorld::destroyColliderProxy(ColliderProxy* p) {
  if (p->object) world_->removeCollisionObject(p->object.get());
  p->object.reset();
  staticsStale_ = true;
  detachFromBody(*p);
}

void PhysicsWorld::removeCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  destroyColliderProxy(p);
  tracker_.forget(p->id);
  c.proxy_ = nullptr;
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [&](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; }),
                   colliders_.end());
}

// ---- bodies -------------------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& rb) {
  if (rb.proxy_ || rb.destroyed()) return;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.body = &rb;
  b.id = rb.id();
  rb.proxy_ = &b;
  bodies_.push_back(std::move(owned));
  staticsStale_ = true;
  // Colliders registered before their body (static until now, or riding an outer body)
  // move onto it.
  for (auto& p : colliders_) {
    if (p->body == &b || bodyProxyFor(*p->collider) != &b) continue;
    if (p->object) world_->removeCollisionObject(p->object.get());
    p->object.reset();
    detachFromBody(*p);
    tracker_.forget(p->id);
    if (p->trigger) {
      p->body = &b;
      b.triggers.push_back(p.get());
      placeOwnObject(*p);
    } else {
      p->body = &b;
      b.solids.push_back(p.get());
    }
  }
  createBulletBody(b);
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  destroyBulletBody(*b);
  rb.proxy_ = nullptr;
  staticsStale_ = true;
  tracker_.forget(b->id);
  // Its colliders become static, or ride the next body up the tree.
  auto solids = b->solids;
  auto triggers = b->triggers;
  b->solids.clear();
  b->triggers.clear();
  for (auto* list : {&solids, &triggers})
    for (ColliderProxy* p : *list) {
      if (p->object) world_->removeCollisionObject(p->object.get());
      p->object.reset();
      p->body = nullptr;
      BodyProxy* next = bodyProxyFor(*p->collider);
      if (next && !p->trigger) {
        attachToBody(*p, *next);
      } else {
        p->body = next;
        if (next) next->triggers.push_back(p);
        placeOwnObject(*p);
      }
    }
  bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                               [&](const std::unique_ptr<BodyProxy>& q) { return q.get() == b; }),
                bodies_.end());
}

void PhysicsWorld::rebuildBody(RigidBody& rb) {
  if (!rb.proxy_) return;
  destroyBulletBody(*rb.proxy_);
  createBulletBody(*rb.proxy_);
}

void PhysicsWorld::rebuildCompound(BodyProxy& b) {
  destroyBulletBody(b);
  createBulletBody(b);
}

void PhysicsWorld::createBulletBody(BodyProxy& b) {
  RigidBody& rb = *b.body;
  const SceneObject& bo = rb.object();
  Pose pose = objectPose(bo);
  Quat inv = pose.rotation.inverse();
  b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
  for (ColliderProxy* p : b.solids) {
    const SceneObject& co = p->collider->object();
    Quat rr = (inv * co.rotation()).normalized();
    Vec3 rp = inv * (co.position() - pose.position);
    Vec3 local = rp + rr * p->offset - rb.centerOfMass;
    b.compound->addChildShape(toBt(local, (rr * p->rotation).normalized()), p->shape.get());
  }
  float mass = rb.kinematic_ ? 0.0f : std::max(rb.mass, 0.001f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (!b.solids.empty()) {
      b.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 1 m ball, so a shapeless body still turns
    }
    inertia *= toBt(rb.inertiaScale);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = toBt(pose.position + pose.rotation * rb.centerOfMass, pose.rotation);
  info.m_linearDamping = clamp01(rb.drag);
  info.m_angularDamping = clamp01(rb.angularDrag);
  if (Collider* c = b.primary()) {
    info.m_friction = c->friction;
    info.m_restitution = c->restitution;
  }
  b.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& r = *b.rigid;
  r.setUserPointer(&b);
  r.setUserIndex(kBodyObject);
  int group = CollisionGroups::Dynamic, mask = CollisionGroups::DynamicMask;
  if (rb.kinematic_) {
    r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    group = CollisionGroups::Kinematic;
    mask = CollisionGroups::KinematicMask;
  }
  if (!rb.useGravity) r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(&r, group, mask);
  if (!rb.useGravity) r.setGravity(btVector3(0, 0, 0));
  if (rb.kinematic_ || !rb.canSleep) r.forceActivationState(DISABLE_DEACTIVATION);
  if (!rb.kinematic_) {
    r.setLinearVelocity(toBt(rb.velocity_));
    r.setAngularVelocity(toBt(rb.angularVelocity_));
  }
  b.syncedPosition = b.physicsPosition = b.previousPosition = pose.position;
  b.syncedRotation = b.physicsRotation = b.previousRotation = pose.rotation;
}

void PhysicsWorld::destroyBulletBody(BodyProxy& b) {
  if (!b.rigid) return;
  if (!b.body->kinematic_) {
    b.body->velocity_ = fromBt(b.rigid->getLinearVelocity());
    b.body->angularVelocity_ = fromBt(b.rigid->getAngularVelocity());
  }
  world_->removeRigidBody(b.rigid.get());
  b.rigid.reset();
  b.compound.reset();
}

void PhysicsWorld::teleportBody(RigidBody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b || !b->rigid) return;
  Pose pose = objectPose(rb.object());
  btTransform t = toBt(pose.position + pose.rotation * rb.centerOfMass, pose.rotation);
  b->rigid->setWorldTransform(t);
  b->rigid->setInterpolationWorldTransform(t);
  b->rigid->activate(true);
  world_->updateSingleAabb(b->rigid.get());
  b->syncedPosition = b->physicsPosition = b->previousPosition = pose.position;
  b->syncedRotation = b->physicsRotation = b->previousRotation = pose.rotation;
  for (ColliderProxy* p : b->triggers) p->object->setWorldTransform(shapeWorldTransform(*p));
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::syncBodiesBeforeStep() {
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.rigid) continue;
    const SceneObject& o = b.body->object();
    Vec3 pos = o.position();
    Quat rot = o.rotation();
    if (pos == b.syncedPosition && rot == b.syncedRotation) continue;
    if (b.body->kinematic_) {
      // Bullet derives the kinematic velocity from the change of pose over the step.
      b.rigid->setWorldTransform(toBt(pos + rot * b.body->centerOfMass, rot));
      b.syncedPosition = b.physicsPosition = b.previousPosition = pos;
      b.syncedRotation = b.physicsRotation = b.previousRotation = rot;
    } else {
      teleportBody(*b.body);  // game code moved the object: the body follows
    }
  }
}

void PhysicsWorld::syncBodiesAfterStep() {
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.rigid) continue;
    if (!b.body->kinematic_ && b.rigid->isActive()) {
      const btTransform& t = b.rigid->getWorldTransform();
      Quat rot = fromBt(t.getRotation());
      SceneObject& o = b.body->object();
      o.setRotation(rot);
      o.setPosition(fromBt(t.getOrigin()) - rot * b.body->centerOfMass);
      // Read back what the transform holds, so the comparison before the next step is exact.
      b.previousPosition = b.physicsPosition;
      b.previousRotation = b.physicsRotation;
      b.syncedPosition = b.physicsPosition = o.position();
      b.syncedRotation = b.physicsRotation = o.rotation();
    } else {
      b.previousPosition = b.physicsPosition;  // asleep: nothing to interpolate
      b.previousRotation = b.physicsRotation;
    }
    for (ColliderProxy* p : b.triggers) p->object->setWorldTransform(shapeWorldTransform(*p));
  }
}

EventHandle PhysicsWorld::addStepListener(Component& owner, std::function<void(float)> fn) {
  // The owner is held by Ref: a listener its owner failed to remove goes quiet once the owner
  // is destroyed instead of calling into freed memory.
  return beforeStep_.add([this, owner = Ref<Component>(&owner), fn = std::move(fn)](float seconds) {
    Component* c = owner;
    if (!c || c->destroyed()) return;
    runtime_->scene().guarded(*c, "beforeWorldStep", [&] { fn(seconds); });
  });
}

void PhysicsWorld::restorePhysicsPoses() {
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.rigid || !b.body->interpolate || b.body->kinematic_) continue;
    if (b.syncedPosition == b.physicsPosition && b.syncedRotation == b.physicsRotation) continue;
    SceneObject& o = b.body->object();
    if (o.position() != b.syncedPosition || o.rotation() != b.syncedRotation) continue;  // moved by game code
    o.setRotation(b.physicsRotation);
    o.setPosition(b.physicsPosition);
    b.syncedPosition = b.physicsPosition = o.position();
    b.syncedRotation = b.physicsRotation = o.rotation();
  }
}

void PhysicsWorld::showInterpolatedPose(RigidBody& rb, float ratio) {
  BodyProxy* b = rb.proxy_;
  if (!b || !b->rigid || rb.kinematic_) return;
  SceneObject& o = rb.object();
  if (o.position() != b->syncedPosition || o.rotation() != b->syncedRotation) return;  // game code moved it
  float r = clamp01(ratio);
  o.setRotation(Quat::slerp(b->previousRotation, b->physicsRotation, r));
  o.setPosition(Vec3::lerp(b->previousPosition, b->physicsPosition, r));
  b->syncedPosition = o.position();
  b->syncedRotation = o.rotation();
}

void PhysicsWorld::step(float seconds) {
  if (!(seconds > 0)) return;
  ++steps_;
  restorePhysicsPoses();
  beforeStep_.raise(seconds);
  syncBodiesBeforeStep();
  noteStepStarts();
  world_->stepSimulation(seconds, 0);
  stopFastBodiesAtSurfaces();
  syncBodiesAfterStep();
  collectTriggerEntries();
}

void PhysicsWorld::noteStepStarts() {
  for (auto& bp : bodies_)
    if (bp->rigid && bp->body->ccdMotionThreshold > 0) bp->stepStart = bp->rigid->getCenterOfMassPosition();
}

void PhysicsWorld::stopFastBodiesAtSurfaces() {
  constexpr btScalar kSteepestFloorCos = 0.5f;
  const btVector3 pull = toBt(gravity_);
  const btVector3 up = pull.length2() > 0 ? -pull.normalized() : btVector3(0, 1, 0);
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    const RigidBody& rb = *b.body;
    if (!b.rigid || rb.kinematic_ || !(rb.ccdMotionThreshold > 0)) continue;
    btRigidBody& r = *b.rigid;
    const btVector3 from = b.stepStart, to = r.getCenterOfMassPosition();
    // Only a floor is guarded, and a path can only come through one going down: a body
    // driving along the ground costs no ray.
    if (!((from - to).dot(up) > rb.ccdMotionThreshold)) continue;
    FilteredRay ray(from, to, &r);
    ray.m_collisionFilterGroup = CollisionGroups::Dynamic;
    ray.m_collisionFilterMask = CollisionGroups::Static;
    raycastWorld(*world_, from, to, ray);
    if (!ray.hasHit()) continue;
    // Bullet turns the normal toward where the ray came from. Only a floor the path came down
    // onto from above counts: one with its face up to 60 degrees from up. A body already
    // under the ground, or inside a mesh, always gets out upward, and walls are thick enough.
    const btVector3 normal = ray.m_hitNormalWorld.normalized();
    if (normal.dot(up) < kSteepestFloorCos) continue;
    // Back onto the face's front, the sphere round the centre of mass just touching it; the
    // motion along the face is kept, the motion into it is what the ground took.
    btTransform t = r.getWorldTransform();
    t.setOrigin(ray.m_hitPointWorld + normal * std::max(rb.ccdSweptSphereRadius, 0.0f));
    r.setWorldTransform(t);
    r.setInterpolationWorldTransform(t);
    const btVector3 v = r.getLinearVelocity();
    const btScalar into = v.dot(normal);
    if (into < 0) r.setLinearVelocity(v - normal * into);
    world_->updateSingleAabb(&r);
  }
}

void PhysicsWorld::collectTriggerEntries() {
  const size_t first = entries_.size();
  tracker_.beginStep();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    ColliderProxy* a = colliderProxyOf(m->getBody0());
    ColliderProxy* b = colliderProxyOf(m->getBody1());
    bool aTrigger = a && a->trigger, bTrigger = b && b->trigger;
    if (aTrigger == bTrigger) continue;  // no trigger, or two triggers
    ColliderProxy* trigger = aTrigger ? a : b;
    const btCollisionObject* otherObject = aTrigger ? m->getBody1() : m->getBody0();
    uint64_t key;
    Collider* other;
    if (BodyProxy* body = bodyProxyOf(otherObject)) {
      if (body == trigger->body) continue;  // a body's own trigger
      key = body->id;
      other = body->primary();
    } else if (ColliderProxy* op = colliderProxyOf(otherObject)) {
      if (op->body && op->body == trigger->body) continue;
      key = op->body ? op->body->id : op->id;
      other = op->collider;
    } else {
      continue;
    }
    if (!other) continue;
    bool penetrating = false;
    for (int k = 0; k < contacts && !penetrating; ++k) penetrating = m->getContactPoint(k).getDistance() < 0;
    if (tracker_.touch(trigger->id, key, penetrating)) entries_.push_back({trigger->id, other->id()});
  }
  tracker_.endStep();
  // Bullet's manifold order follows its pair cache; creation order is what a reader expects.
  std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
  });
}

void PhysicsWorld::dispatchTriggerEvents(Scene& scene) {
  if (entries_.empty()) return;
  std::vector<Entry> entries;
  entries.swap(entries_);
  for (const Entry& e : entries) {
    Collider* t = liveCollider(scene, e.trigger);
    Collider* o = liveCollider(scene, e.other);
    if (!t || !o) continue;
    auto alive = [&] { return liveCollider(scene, e.trigger) && liveCollider(scene, e.other); };
    // Each side: the collider's object, then its body's object when that is another one.
    auto deliver = [&](Collider& side, Collider& arg) {
      SceneObject* objects[2] = {&side.object(), nullptr};
      if (RigidBody* rb = side.attachedRigidBody(); rb && &rb->object() != objects[0]) objects[1] = &rb->object();
      for (SceneObject* obj : objects) {
        if (!obj) continue;
        const size_t count = obj->components().size();  // added during the dispatch: not this time
        for (size_t i = 0; i < count && i < obj->components().size(); ++i) {
          Component* c = obj->components()[i].get();
          if (!alive()) return false;
          if (!c->isActiveAndEnabled()) continue;
          scene.guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(arg); });
        }
      }
      return true;
    };
    if (deliver(*t, *o)) deliver(*o, *t);
  }
}

namespace {

// Where a ray of `maxDistance` m from `origin` along `direction` starts and ends, or false
// for a ray of no length or no direction.
bool rayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to) {
  const Vec3 dir = direction.normalized();
  if (!(maxDistance > 0) || dir.lengthSquared() == 0) return false;
  from = toBt(origin);
  to = toBt(origin + dir * maxDistance);
  return true;
}

FilteredRay wheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip, int mask) {
  FilteredRay ray(from, to, skip);
  ray.m_collisionFilterGroup = CollisionGroups::Dynamic;
  ray.m_collisionFilterMask = mask;
  // Boxes get an exact test (see WorldRaycast.h); the other convex shapes Bullet's exact GJK
  // cast, since its default subsimplex cast misses large shapes for short rays.
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  return ray;
}

}  // namespace

const btCollisionObject* PhysicsWorld::ignoredObject(const RaycastFilter& filter) {
  return (filter.ignore && filter.ignore->proxy_) ? filter.ignore->proxy_->rigid.get() : nullptr;
}

bool PhysicsWorld::readHit(const FilteredRay& ray, float maxDistance, RaycastHit& hit) {
  if (!ray.hasHit()) return false;
  hit.point = fromBt(ray.m_hitPointWorld);
  hit.normal = fromBt(ray.m_hitNormalWorld).normalized();
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.collider = nullptr;
  hit.body = nullptr;
  if (BodyProxy* b = bodyProxyOf(ray.m_collisionObject)) {
    hit.body = b->body;
    bool child = ray.childIndex >= 0 && ray.childIndex < static_cast<int>(b->solids.size());
    hit.collider = child ? b->solids[static_cast<size_t>(ray.childIndex)]->collider : b->primary();
  } else if (ColliderProxy* p = colliderProxyOf(ray.m_collisionObject)) {
    hit.collider = p->collider;
    hit.body = p->body ? p->body->body : nullptr;
  }
  return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const RaycastFilter& filter) const {
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, from, to)) return false;
  FilteredRay ray = wheelRay(from, to, ignoredObject(filter), filter.mask);
  raycastWorld(*world_, from, to, ray);
  return readHit(ray, maxDistance, hit);
}

void PhysicsWorld::raycastEach(std::span<const RayQuery> queries, std::span<RayAnswer> answers,
                               const RaycastFilter& filter) const {
  const size_t n = std::min(queries.size(), answers.size());
  const btCollisionObject* skip = ignoredObject(filter);
  rayEnds_.resize(n);
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    answers[i].hit = false;
    RayEnds& e = rayEnds_[i];
    btVector3 from, to;
    e.valid = rayEnds(queries[i].origin, queries[i].direction, queries[i].maxDistance, from, to);
    if (!e.valid) continue;
    e.from = fromBt(from);
    e.to = fromBt(to);
    lo.setMin(from);
    lo.setMin(to);
    hi.setMax(from);
    hi.setMax(to);
    any = true;
  }
  if (!any) return;
  // One walk of the broadphase for the box round all the rays; each ray then meets only the
  // objects found there whose bounds it crosses, so it meets what a ray of its own would.
  const FilteredRay filterRay = wheelRay(lo, hi, skip, filter.mask);
  collectRayCandidates(*world_, lo, hi, filterRay, rayCandidates_);
  for (size_t i = 0; i < n; ++i) {
    const RayEnds& e = rayEnds_[i];
    if (!e.valid) continue;
    const btVector3 from = toBt(e.from), to = toBt(e.to);
    FilteredRay ray = wheelRay(from, to, skip, filter.mask);
    raycastCandidates(rayCandidates_, from, to, ray);
    answers[i].hit = readHit(ray, queries[i].maxDistance, answers[i].at);
  }
}

}  // namespace g51
