#pragma once
// What the physics world keeps per collider and per body. Internal to platform/physics:
// components hold a pointer to their proxy, the world owns it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

class Collider;
class RigidBody;
struct BodyProxy;

/// Tells the world what a Bullet object's user pointer is.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t id = 0;                  ///< the collider's component id
  bool trigger = false;
  std::unique_ptr<btCollisionShape> shape;
  Vec3 offset;                      ///< shape origin in the collider object's frame, m
  Quat rotation;
  /// The collider's own Bullet object: static colliders and every trigger. Null for a solid
  /// collider that is a child of its body's compound.
  std::unique_ptr<btCollisionObject> object;
  BodyProxy* body = nullptr;        ///< the body it rides on, if any
  Vec3 placedPosition;              ///< the object's pose when last placed (static colliders)
  Quat placedRotation;
  uint64_t placedStamp = 0;         ///< the object's world transform stamp when last checked
};

struct BodyProxy {
  RigidBody* body = nullptr;
  uint64_t id = 0;                  ///< the body's component id
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderProxy*> solids;    ///< children of the compound, in attach order
  std::vector<ColliderProxy*> triggers;  ///< triggers carried along
  Vec3 syncedPosition;              ///< the object's pose as the world last left it
  Quat syncedRotation;
  Vec3 physicsPosition, previousPosition;  ///< the object's pose after the last and the step before
  Quat physicsRotation, previousRotation;
  btVector3 stepStart{0, 0, 0};     ///< centre of mass when the step began (continuous collision)
  /// The collider a trigger sees entering: the first on the body's own object, else the first.
  Collider* primary() const;
};

}  // namespace g51
