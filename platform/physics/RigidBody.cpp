/*
 * Passes settings, velocities and pushes from a scene component to a Bullet body held by the
 * physics world. Enabling registers the component and disabling removes it; in between, proxy_
 * leads to the simulated body. Getters read Bullet when that body exists and fall back on the
 * cached velocities otherwise, while forces and torques without a body are dropped. A kinematic
 * body also ignores pushes.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"

namespace g51 {

namespace {

// activate(true), without the call into Bullet when the body is awake and its sleep clock at
// zero already, where it would change nothing: a car's step pushes its body a dozen times.
void wake(btRigidBody& r) {
  if (r.getActivationState() != ACTIVE_TAG || r.getDeactivationTime() != 0) r.activate(true);
}

}  // namespace

// Copies settings only: proxy_ and the cached velocities keep their defaults, so a clone starts at
// rest and unregistered until its own onEnable.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      centerOfMass(other.centerOfMass),
      inertiaScale(other.inertiaScale),
      canSleep(other.canSleep),
      interpolate(other.interpolate),
      ccdMotionThreshold(other.ccdMotionThreshold),
      ccdSweptSphereRadius(other.ccdSweptSphereRadius),
      kinematic_(other.kinematic_) {}

RigidBody::~RigidBody() {
  if (proxy_)
    if (auto* w = world()) w->removeBody(*this);
}

std::unique_ptr<Component> RigidBody::clone() const { return std::make_unique<RigidBody>(*this); }

// Null when the component is detached or the runtime has no physics world, so callers test the
// result.
PhysicsWorld* RigidBody::world() const {
  if (!attached()) return nullptr;
  return runtime().physicsWorld();
}

btRigidBody* RigidBody::bullet() const { return proxy_ ? proxy_->rigid.get() : nullptr; }

void RigidBody::onEnable() {
  if (auto* w = world()) w->addBody(*this);
}

void RigidBody::onDisable() {
  if (auto* w = world()) w->removeBody(*this);
}

void RigidBody::onUpdate() {
  if (interpolate && proxy_)
    if (auto* w = world()) w->showInterpolatedPose(*this, runtime().time().frameRatio());
}

void RigidBody::refresh() {
  if (auto* w = world()) w->rebuildBody(*this);
}

Vec3 RigidBody::velocity() const {
  if (auto* r = bullet()) return fromBt(r->getLinearVelocity());
  return velocity_;
}

// The cache is written even when Bullet is not, so velocity() returns the value outside a world.
void RigidBody::setVelocity(const Vec3& v) {
  velocity_ = v;
  if (auto* r = bullet(); r && !kinematic_) {
    r->setLinearVelocity(toBt(v));
    // Bullet does not integrate a sleeping body, so the new velocity would move nothing until
    // something else woke it.
    r->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (auto* r = bullet()) return fromBt(r->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (auto* r = bullet(); r && !kinematic_) {
    r->setAngularVelocity(toBt(w));
    r->activate(true);
  }
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (auto* r = bullet()) return fromBt(r->getCenterOfMassPosition());
  // centerOfMass is rotated but not scaled: (0, -0.3, 0) on an unrotated object at height 1 gives
  // height 0.7.
  return object().position() + object().rotation() * centerOfMass;
}

Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
  // Bullet takes the offset from the centre of mass in world axes. Moving at (10, 0, 0) and
  // turning at (0, 2, 0), a point 1 m along z from the centre moves at (12, 0, 0).
  if (auto* r = bullet()) return fromBt(r->getVelocityInLocalPoint(toBt(worldPoint) - r->getCenterOfMassPosition()));
  return velocity_ + angularVelocity_.cross(worldPoint - worldCenterOfMass());
}

float RigidBody::effectiveMassAt(const Vec3& worldPoint, const Vec3& direction) const {
  const btRigidBody* r = bullet();
  // A zero inverse mass marks a body forces cannot move; returning here avoids dividing by zero
  // below.
  if (!r || r->getInvMass() <= 0) return std::max(mass, 0.001f);
  const btVector3 arm = (toBt(worldPoint) - r->getCenterOfMassPosition()).cross(toBt(direction));
  // The turning term grows with the lever arm, so `direction` must be of unit length. At 1000 kg,
  // an arm of 1 m and an inverse inertia of 0.001 about it, the sum is 0.002 and the answer 500
  // kg.
  const btScalar inverse = r->getInvMass() + arm.dot(r->getInvInertiaTensorWorld() * arm);
  return static_cast<float>(1 / inverse);
}

void RigidBody::setKinematic(bool kinematic) {
  // Setting the flag it already has keeps the motion; only a real switch clears it.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vec3::zero();
  if (auto* r = bullet()) {
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    if (auto* w = world()) w->rebuildBody(*this);
  }
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  btRigidBody* r = bullet();
  if (!r || kinematic_) return;
  wake(*r);
  switch (mode) {
    case ForceMode::Force: r->applyCentralForce(toBt(force)); break;
    // Scaled by mass because Bullet takes newtons: 3 m/s^2 on 1200 kg is 3600 N. Forces add up
    // until the step, whereas the impulse and velocity cases below change the velocity at once.
    case ForceMode::Acceleration: r->applyCentralForce(toBt(force * mass)); break;
    case ForceMode::Impulse: r->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: r->setLinearVelocity(r->getLinearVelocity() + toBt(force)); break;
  }
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  btRigidBody* r = bullet();
  if (!r || kinematic_) return;
  wake(*r);
  // Bullet wants the lever arm from the centre of mass, not from the object's origin; a push
  // through that centre causes no spin.
  btVector3 rel = toBt(worldPoint) - r->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: r->applyForce(toBt(force), rel); break;
    case ForceMode::Acceleration: r->applyForce(toBt(force * mass), rel); break;
    case ForceMode::Impulse: r->applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange: r->applyImpulse(toBt(force * mass), rel); break;
  }
}

void RigidBody::addForcesAtPositions(const Vec3& forceA, const Vec3& pointA, const Vec3& forceB,
                                     const Vec3& pointB) {
  btRigidBody* r = bullet();
  if (!r || kinematic_) return;
  wake(*r);
  // Applying a force only adds to the body's totals and does not move it, so one reading of the
  // centre serves both.
  const btVector3 com = r->getCenterOfMassPosition();
  r->applyForce(toBt(forceA), toBt(pointA) - com);
  r->applyForce(toBt(forceB), toBt(pointB) - com);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* r = bullet();
  if (!r || kinematic_) return;
  wake(*r);
  // Turns a wanted angular acceleration into the torque that produces it, since Bullet stores only
  // the inverse inertia.
  auto inertiaTimes = [&](const Vec3& a) {
    // I = (I^-1)^-1 in world axes; a body with a locked axis has no inverse: skip it then.
    btMatrix3x3 inv = r->getInvInertiaTensorWorld();
    if (btFabs(inv.determinant()) < 1e-12f) return btVector3(0, 0, 0);
    return inv.inverse() * toBt(a);
  };
  switch (mode) {
    case ForceMode::Force: r->applyTorque(toBt(torque)); break;
    case ForceMode::Acceleration: r->applyTorque(inertiaTimes(torque)); break;
    case ForceMode::Impulse: r->applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: r->setAngularVelocity(r->getAngularVelocity() + toBt(torque)); break;
  }
}

void RigidBody::teleport(const Vec3& position, const Quat& rotation) {
  // The object moves first because teleportBody takes the pose from it; without a world only the
  // transform changes.
  object().setPosition(position);
  object().setRotation(rotation);
  if (auto* w = world()) w->teleportBody(*this);
}

bool RigidBody::sleeping() const {
  auto* r = bullet();
  return r && !r->isActive();
}

}  // namespace g51
