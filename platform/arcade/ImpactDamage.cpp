/*
 * Turns sudden velocity changes into a damage total from 0 to 1 and shows it on the car. Each
 * physics step compares the body's velocity with the previous step's and passes the excess to
 * addDamage, which also lowers the engine's power. The panels are posed later, in onUpdate, from
 * the rest state taken in onStart, so repeated hits do not compound the tilt.
 */
#include "platform/arcade/ImpactDamage.h"

#include <cmath>

#include "platform/arcade/VehicleEngine.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

void ImpactDamage::onStart() {
  rest_.clear();
  for (size_t i = 0; i < panels.size(); ++i) {
    SceneObject* p = panels[i];
    PanelRest r{};
    if (p && !p->destroyed()) {
      r.position = p->localPosition();
      r.rotation = p->localRotation();
      if (auto* m = p->getComponent<MeshRenderer>()) r.color = m->color;
    }
    // Alternate the bend so the panels do not all lean the same way.
    r.leanX = (i % 2 == 0) ? 1.0f : -0.6f;
    r.leanZ = (i % 3 == 0) ? -1.0f : 0.8f;
    rest_.push_back(r);
  }
}

void ImpactDamage::addDamage(float amount) {
  if (!std::isfinite(amount) || amount <= 0) return;
  damage_ = clamp01(damage_ + amount);
  // With the default powerLoss, damage 0.5 leaves 1 - 0.4 × 0.5 = 0.8 of the power.
  if (auto* e = object().getComponentInChildren<VehicleEngine>(true)) e->powerScale = 1.0f - powerLoss * damage_;
}

void ImpactDamage::onPhysicsStep() {
  auto* body = object().getComponent<RigidBody>();
  if (!body || !body->inWorld()) return;
  Vec3 v = body->velocity();
  // The first step has no earlier velocity to compare with, so it only records one.
  if (haveVelocity_) {
    // What gravity alone would have changed is not an impact.
    Vec3 g;
    if (auto* w = runtime().physicsWorld()) g = w->gravity();
    float change = (v - lastVelocity_ - g * runtime().time().fixedDeltaTime()).length();
    if (change > impactThreshold) {
      ++impacts_;
      // With the defaults, a change of 10 m/s adds (10 - 6) × 0.05 = 0.2.
      addDamage((change - impactThreshold) * damagePerMps);
    }
  }
  lastVelocity_ = v;
  haveVelocity_ = true;
}

void ImpactDamage::onUpdate() {
  // shown_ starts at -1, outside the damage range, so the first update poses the panels.
  if (damage_ == shown_) return;
  shown_ = damage_;
  for (size_t i = 0; i < panels.size() && i < rest_.size(); ++i) {
    SceneObject* p = panels[i];
    if (!p || p->destroyed()) continue;
    const PanelRest& r = rest_[i];
    p->setLocalRotation(r.rotation * Quat::euler(maxTilt * damage_ * r.leanX, 0, maxTilt * 0.7f * damage_ * r.leanZ));
    p->setLocalPosition(r.position + Vec3{0, -0.06f * damage_, 0});
    if (auto* m = p->getComponent<MeshRenderer>()) {
      float k = 1.0f - maxDarken * damage_;
      m->color = Color{r.color.r * k, r.color.g * k, r.color.b * k, r.color.a};
    }
  }
}

}  // namespace g51
