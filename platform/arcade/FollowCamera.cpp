#include "platform/arcade/FollowCamera.h"

#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/core/Bindings.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Camera.h"

namespace g51 {

namespace {

Vec3 flatten(const Vec3& v, const Vec3& up) { return (v - up * v.dot(up)); }

}  // namespace

RigidBody* FollowCamera::targetBody() {
  const SceneObject* t = target;
  const uint64_t version = scene().structureVersion();  // grows when a component comes or goes
  if (t != bodyOf_ || version != bodyVersion_) {
    body_ = t ? t->getComponent<RigidBody>() : nullptr;
    bodyOf_ = t;
    bodyVersion_ = version;
  }
  return body_;
}

Vec3 FollowCamera::targetVelocity() {
  RigidBody* body = targetBody();
  return body ? body->velocity() : Vec3{};
}

void FollowCamera::registerBindings(Bindings& b) {
  b.add<FollowCamera>("SetStayLevel", &FollowCamera::SetStayLevel);
}

Vec3 FollowCamera::targetHeading(const Vec3& velocity) const {
  const Vec3 worldUp = ArcadeSettings::worldUp();
  Vec3 fwd = target->forward();
  Vec3 flat = flatten(fwd, worldUp);
  if (flat.lengthSquared() < 1e-4f) flat = flatten(target->up() * -1.0f, worldUp);  // nose straight up/down
  if (flat.lengthSquared() < 1e-4f) flat = heading_;
  flat = flat.normalized();
  // Lean toward the direction of travel while sliding fast, so a drift stays in view.
  Vec3 v = flatten(velocity, worldUp);
  float speed = v.length();
  if (speed > 4 && v.dot(flat) > 0) flat = (flat * 0.7f + v / speed * 0.3f).normalized();
  return stayLevel ? flat : fwd.normalized();
}

Vec3 FollowCamera::desiredPosition(const Vec3& heading, const Vec3& velocity) const {
  const Vec3 up = stayLevel ? ArcadeSettings::worldUp() : up_;
  float speed = velocity.length();
  // The eye rises with the roof, so the road ahead shows over it, but moves back only with
  // the square root: a truck 1.7 times as tall is seen from 1.3 times as far, not so far
  // that it shrinks to a toy.
  float back = distance * std::sqrt(framing_) + speedPullBack * speed;
  return target->position() - heading * back + up * (height * framing_);
}

float FollowCamera::measureFraming() const {
  float roof = 0;
  for (auto* box : target->getComponents<BoxCollider>())
    roof = std::max(roof, (box->center.y + box->size.y * 0.5f) * target->localScale().y);
  if (!(referenceRoofHeight > 0)) return 1;
  return std::max(1.0f, roof / referenceRoofHeight);
}

void FollowCamera::initialise() {
  if (!target || target->destroyed() || !attached()) return;
  framing_ = measureFraming();
  const Vec3 velocity = targetVelocity();
  heading_ = targetHeading(velocity);
  up_ = stayLevel ? ArcadeSettings::worldUp() : target->up();
  object().setPosition(desiredPosition(heading_, velocity));
  offset_ = object().position() - target->position();
  object().lookAt(target->position() + ArcadeSettings::worldUp() * aimHeight(), up_);
  initialised_ = true;
}

void FollowCamera::onLateUpdate() {
  if (!target || target->destroyed()) return;
  if (!initialised_) initialise();
  const float dt = runtime().time().deltaTime();
  if (!(dt > 0)) return;  // paused: hold the shot
  const float turn = 1.0f - std::exp(-turnSharpness * dt);
  const float follow = 1.0f - std::exp(-followSharpness * dt);
  // The body's velocity once for the frame: nothing below moves the car.
  const Vec3 velocity = targetVelocity();
  Vec3 h = targetHeading(velocity);
  heading_ = (heading_ + (h - heading_) * turn).normalized();
  if (heading_.lengthSquared() < 0.5f) heading_ = h;
  Vec3 wantUp = stayLevel ? ArcadeSettings::worldUp() : target->up();
  up_ = (up_ + (wantUp - up_) * turn).normalized();
  if (up_.lengthSquared() < 0.5f) up_ = ArcadeSettings::worldUp();

  const Vec3 goalOffset = desiredPosition(heading_, velocity) - target->position();
  offset_ = offset_ + (goalOffset - offset_) * follow;
  Vec3 pos = target->position() + offset_;
  // Keep a clear line from the car to the camera.
  const Vec3 pivot = target->position() + ArcadeSettings::worldUp() * clearLineHeight;
  if (auto* world = runtime().physicsWorld()) {
    Vec3 d = pos - pivot;
    float len = d.length();
    RaycastHit hit;
    RaycastFilter filter;
    filter.ignore = targetBody();
    filter.mask = CollisionGroups::Static;
    if (len > 0.01f && world->raycast(pivot, d, len, hit, filter))
      pos = pivot + d / len * std::max(0.5f, hit.distance - collisionMargin);
  }
  object().setPosition(pos);
  Vec3 aim = target->position() + ArcadeSettings::worldUp() * aimHeight() + velocity * lookAhead;
  object().lookAt(aim, up_);
  if (auto* cam = object().getComponent<Camera>())
    cam->fieldOfView = baseFieldOfView + speedFieldOfView * std::min(velocity.length(), 60.0f);
}

}  // namespace g51
