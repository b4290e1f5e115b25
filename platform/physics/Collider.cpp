#include "platform/physics/Collider.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), restitution(other.restitution), friction(other.friction),
      tyreGrip(other.tyreGrip), tyreGripMap(other.tyreGripMap) {}

Collider::~Collider() {
  // The scene runs onDisable before a component goes; this only catches a collider that was
  // never attached to a scene but somehow registered.
  if (proxy_)
    if (auto* w = world()) w->removeCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const { return object().getComponentInParent<RigidBody>(); }

PhysicsWorld* Collider::world() const {
  if (!attached()) return nullptr;
  return runtime().physicsWorld();
}

void Collider::onEnable() {
  if (auto* w = world()) w->addCollider(*this);
}

void Collider::onDisable() {
  if (auto* w = world()) w->removeCollider(*this);
}

void Collider::refresh() {
  auto* w = world();
  if (!w || !proxy_) return;
  w->removeCollider(*this);
  w->addCollider(*this);
}

}  // namespace g51
