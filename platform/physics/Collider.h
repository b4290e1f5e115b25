#pragma once
// Base of every collider. A trigger collider reports bodies entering it instead of
// pushing them away. The physics world turns colliders into Bullet shapes.
//
// Where a collider lives in the world:
//   - non-trigger with a rigid body on its object or an ancestor: a child shape of that
//     body, placed relative to the body's object;
//   - non-trigger without a body: a static object;
//   - trigger: an object of its own, static, or carried along with its body each step.
// A collider enters the world when enabled on an active object (onEnable) and leaves it
// when disabled or deactivated (onDisable), so a checkpoint hidden by the game takes no
// part in the simulation. The shape is built from the settings and the object's scale at
// that moment; after changing a size or the scale call refresh(). A collider without a
// body stays where it was placed; the world re-places it only when its object has moved
// (checked once per frame after the late updates, PhysicsWorld::afterUpdates), so static
// triggers are never re-bounded on every physics step.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class btCollisionShape;

namespace g51 {

class RigidBody;
class PhysicsWorld;
struct ColliderProxy;

/// A Bullet shape with the pose of its origin in the collider's object frame (metres,
/// unscaled: the shape itself carries the object's scale).
struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  Vec3 offset;
  Quat rotation;
};

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;
  /// Bounciness 0..1 and friction coefficient of the surface.
  float restitution = 0.0f;
  float friction = 0.6f;
  /// What a car's tyre grips on this surface, as a share of its grip on a road: 1 for
  /// tarmac, less for grass or gravel. The arcade wheels read it where their ray lands;
  /// Bullet's contact friction above is for bodies that touch, not for raycast tyres.
  float tyreGrip = 1.0f;
  /// Where one collider holds more than one surface (a terrain with the road laid on it):
  /// the grip at a world point, in place of `tyreGrip`. Set by the builder that knows where
  /// the surfaces lie; empty for a collider of one surface.
  std::function<float(const Vec3& worldPoint)> tyreGripMap;

  /// The tyre grip at a world point on this collider: the map's value, else `tyreGrip`.
  float tyreGripAt(const Vec3& worldPoint) const { return tyreGripMap ? tyreGripMap(worldPoint) : tyreGrip; }

  /// The rigid body this collider moves with (on this object or an ancestor), or null for a
  /// static collider.
  RigidBody* attachedRigidBody() const;
  /// True while the collider takes part in the world.
  bool inWorld() const { return proxy_ != nullptr; }
  /// Rebuilds the shape after its settings or the object's scale changed.
  void refresh();

  /// Builds the Bullet shape for the object's world scale `scale`.
  virtual ColliderShape createShape(const Vec3& scale) const = 0;

  void onEnable() override;
  void onDisable() override;
  /// No frame hooks: the world checks its static colliders in one pass of its own, which
  /// costs far less than a late-update call for each of a course's hundred triggers.
  bool wantsFrameHooks() const override { return false; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world() const;
  ColliderProxy* proxy_ = nullptr;
};

}  // namespace g51
