#pragma once
// The Bullet world behind the engine's physics seam. The Runtime steps it once per fixed
// physics step (after every component's onPhysicsStep) and then has it dispatch the trigger
// entries of that step. Colliders and rigid bodies register themselves when enabled.
//
// Trigger entry rules:
//   - an entry is a trigger touching a non-trigger collider where at least one of the two
//     rides on a rigid body; a body counts once however many of its colliders overlap;
//   - it is collected during the step and dispatched after it, once, to the enabled
//     components of the trigger's object and of the entering collider's object (and of the
//     body's object when that is another one), each given the other side's collider;
//   - no further entry while the body stays inside; a new one after it has left and come
//     back, or after either side left the world (deactivated) and came back inside;
//   - a collider removed or deactivated before or during the dispatch receives and causes
//     nothing more;
//   - entries of one step go out in the order the triggers (then the entering colliders)
//     were created.
// Per step the world re-bounds only moving objects: static colliders and static triggers
// sleep and are re-placed only when their object moves (checked once a frame, afterUpdates).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/PhysicsService.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Units.h"
#include "platform/math/Vec.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/TriggerTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace g51 {

class Runtime;
class Component;
class Collider;
class SceneObject;
class RigidBody;
struct ColliderProxy;
struct BodyProxy;
struct FilteredRay;

struct RaycastHit {
  Vec3 point;            ///< world, m
  Vec3 normal;           ///< world, unit
  float distance = 0;    ///< m from the ray's origin
  Collider* collider = nullptr;  ///< the collider hit (for a body: its collider nearest the hit)
  RigidBody* body = nullptr;     ///< the body hit, or null for a static collider
};

/// One ray of several cast together (PhysicsWorld::raycastEach).
struct RayQuery {
  Vec3 origin;
  Vec3 direction;
  float maxDistance = 0;  ///< m
};

struct RayAnswer {
  bool hit = false;
  RaycastHit at;  ///< where, when hit
};

struct RaycastFilter {
  const RigidBody* ignore = nullptr;  ///< e.g. a wheel's own chassis
  int mask = CollisionGroups::Solid;  ///< groups the ray may hit; triggers are left out by default
};

class PhysicsWorld : public PhysicsService {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // PhysicsService
  void step(float seconds) override;
  void dispatchTriggerEvents(Scene& scene) override;
  /// Re-places every collider without a body whose object has moved since it was placed.
  void afterUpdates() override;
  void onSceneUnload() override;
  PhysicsWorld* world() override { return this; }

  Vec3 gravity() const { return gravity_; }  ///< m/s^2
  void setGravity(const Vec3& g);

  /// The nearest hit along `direction` within `maxDistance` m, or false.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               const RaycastFilter& filter = {}) const;

  /// One answer per query (as many as both spans hold), each the one raycast would give. For
  /// rays close together, such as a car's wheels: the world is searched once round them all.
  void raycastEach(std::span<const RayQuery> queries, std::span<RayAnswer> answers,
                   const RaycastFilter& filter = {}) const;

  long stepCount() const { return steps_; }
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  /// Entries collected by the last step and not yet dispatched.
  size_t pendingTriggerEntries() const { return entries_.size(); }
  /// The Bullet world itself, for benchmarks and diagnostics.
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Registration, called by the components themselves.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  /// Rebuilds the Bullet body after a change of mass, kinematic flag or shape.
  void rebuildBody(RigidBody& b);
  /// Puts the Bullet body at the object's current pose (keeps the velocity).
  void teleportBody(RigidBody& b);

  /// Shows an interpolating body's pose `ratio` (0..1) of the way from the step before the last
  /// to the last, unless game code has moved the object since the world last touched it.
  void showInterpolatedPose(RigidBody& b, float ratio);

  /// Runs `fn(seconds)` right before every world step, after all components' onPhysicsStep,
  /// guarded like a hook of `owner`: a vehicle reads the inputs written during the step
  /// whatever the order of its components. Listeners run in the order they were added, under
  /// Event's rule for changes during a step; remove takes the handle add returned.
  EventHandle addStepListener(Component& owner, std::function<void(float)> fn);
  bool removeStepListener(EventHandle listener) { return beforeStep_.remove(listener); }

 private:
  struct Entry {
    uint64_t trigger, other;  ///< collider component ids
  };
  void placeOwnObject(ColliderProxy& p);
  void followStaticCollider(ColliderProxy& p);
  void attachToBody(ColliderProxy& p, BodyProxy& b);
  void detachFromBody(ColliderProxy& p);
  void rebuildCompound(BodyProxy& b);
  void createBulletBody(BodyProxy& b);
  void destroyBulletBody(BodyProxy& b);
  void restorePhysicsPoses();
  void syncBodiesBeforeStep();
  void syncBodiesAfterStep();
  /// Continuous collision (RigidBody::ccdMotionThreshold): Bullet sweeps only convex bodies,
  /// and a body here is a compound, so the world follows each fast body's path itself.
  void noteStepStarts();
  void stopFastBodiesAtSurfaces();
  void collectTriggerEntries();
  void destroyColliderProxy(ColliderProxy* p);
  BodyProxy* bodyProxyFor(const Collider& c) const;
  static const btCollisionObject* ignoredObject(const RaycastFilter& filter);
  static bool readHit(const FilteredRay& ray, float maxDistance, RaycastHit& hit);

  Runtime* runtime_;
  Vec3 gravity_{0, -static_cast<float>(kGravity), 0};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  /// The colliders without a body, with their objects and stamps at hand, so the check of
  /// whether any of them moved touches little more than each object's stamp. Rebuilt from
  /// colliders_ when a collider comes or goes.
  struct StaticWatch {
    const SceneObject* object;
    uint64_t stamp;
    ColliderProxy* proxy;
  };
  std::vector<StaticWatch> statics_;
  bool staticsStale_ = true;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  Event<float> beforeStep_;
  TriggerTracker tracker_;
  std::vector<Entry> entries_;
  long steps_ = 0;
  // raycastEach's, kept for their capacity
  struct RayEnds {
    Vec3 from, to;  ///< world, m
    bool valid;
  };
  mutable std::vector<RayEnds> rayEnds_;
  mutable std::vector<const btCollisionObject*> rayCandidates_;
};

}  // namespace g51
