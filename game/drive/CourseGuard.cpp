/*
 * Runs on a timer: onUpdate adds up frame time and, once a period has passed, hands each tagged
 * car to lookAt, which sends it to the road, lifts it onto the surface or lets it be. Both
 * put-backs get their height from groundUnder and end in placeAt, which does the actual moving.
 * Road searches are linear scans of roadPoints that compare x and z and ignore height. sunk_
 * carries the seconds a car has been under ground from one look to the next and is rebuilt at
 * each.
 */
#include "game/drive/CourseGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/math/Polygon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

constexpr float kRayHeadroom = 50;  // m above the highest ground a put-back ray starts

// Flattens to a unit vector. An input under 0.0001 long once its height is dropped, such as the
// step between two coinciding road points, gives +z, since it has no usable direction to
// normalize.
Vec3 level(const Vec3& v) {
  Vec3 flat{v.x, 0, v.z};
  return flat.lengthSquared() > 1e-8f ? flat.normalized() : Vec3{0, 0, 1};
}

}  // namespace

// Fewer than three corners enclose no area, so such a fence bounds nothing.
bool CourseGuard::inBounds(const Vec3& p) const { return fence.size() < 3 || polygonContains(fence, {p.x, p.z}); }

bool CourseGuard::outOfWorld(const Vec3& p) const {
  return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !inBounds(p) ||
         p.y < lowestGround - kFallMargin;
}

std::optional<Vec3> CourseGuard::groundUnder(float x, float z, const RigidBody* ignore, Vec3* normal) const {
  const PhysicsWorld* world = runtime().physicsWorld();
  if (!world || !std::isfinite(x) || !std::isfinite(z)) return std::nullopt;
  const float top = highestGround + kRayHeadroom;
  RaycastHit hit;
  RaycastFilter filter;
  filter.ignore = ignore;
  filter.mask = CollisionGroups::Static;
  // With ground from -5 to 20 m the ray starts at 70 and is 125 long, so it ends at -55, with 50 m
  // to spare at both ends.
  if (!world->raycast({x, top, z}, {0, -1, 0}, top - lowestGround + kRayHeadroom, hit, filter)) return std::nullopt;
  // The first static hit decides: a tree crown gives nothing, even with good ground below it.
  if (hit.collider && hit.collider->object().tag() == kNoStandingTag) return std::nullopt;
  if (normal) *normal = hit.normal;
  return hit.point;
}

std::optional<CourseGuard::Place> CourseGuard::nearestRoad(const Vec3& p) const {
  if (roadPoints.size() < 2) return std::nullopt;
  size_t best = 0;
  float bestD = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < roadPoints.size(); ++i) {
    const Vec3 d = roadPoints[i] - p;
    const float dd = d.x * d.x + d.z * d.z;
    // A NaN or infinite distance fails this test, so a car whose x or z is no longer finite gets
    // road point 0.
    if (dd < bestD) bestD = dd, best = i;
  }
  const Vec3& next = roadPoints[(best + 1) % roadPoints.size()];
  return Place{roadPoints[best], level(next - roadPoints[best])};
}

bool CourseGuard::carNear(const Vec3& p, float radius, const SceneObject* except) const {
  for (const char* tag : {"Player", "Chaser"})
    for (SceneObject* o : scene().findAllWithTag(tag))
      if (o != except && (o->position() - p).lengthSquared() < radius * radius) return true;
  return false;
}

std::optional<CourseGuard::Place> CourseGuard::roadBehind(const SceneObject& car, float minDistance,
                                                          float maxDistance, float clearance) const {
  const size_t n = roadPoints.size();
  if (n < 2) return std::nullopt;
  size_t i = 0;
  float bestD = std::numeric_limits<float>::infinity();
  for (size_t k = 0; k < n; ++k) {
    const Vec3 d = roadPoints[k] - car.position();
    const float dd = d.x * d.x + d.z * d.z;
    if (dd < bestD) bestD = dd, i = k;
  }
  // Behind is against the car's heading: walk the loop the way that points backward.
  const Vec3 along = roadPoints[(i + 1) % n] - roadPoints[i];
  const bool backward = along.dot(car.forward()) >= 0;
  // Adding n - 1 modulo n is one step back without going below zero: with 100 points, 5 becomes
  // 104 % 100 = 4.
  const size_t step = backward ? n - 1 : 1;
  float travelled = 0;
  for (size_t guard = 0; guard < n && travelled <= maxDistance; ++guard) {
    const size_t j = (i + step) % n;
    travelled += (roadPoints[j] - roadPoints[i]).length();
    i = j;
    if (travelled < minDistance) continue;
    const Vec3 p = roadPoints[i];
    // Road length alone is not enough, because a bend can bring the loop back close to the car.
    // The car itself is not excepted from carNear, so the spot must be clear of it too.
    if ((p - car.position()).length() < minDistance || !inBounds(p) || carNear(p, clearance, nullptr)) continue;
    // Facing the way the car drives, so the chaser sets off after it.
    const Vec3 toward = roadPoints[(i + n - step) % n] - p;
    return Place{p, level(toward)};
  }
  return std::nullopt;
}

bool CourseGuard::placeAt(SceneObject& car, const Vec3& ground, const Vec3& normal, const Vec3& heading) {
  // Upright on the surface: the car's up follows the ground's normal (on a slope all four
  // wheels come down together), its nose the wanted heading laid onto that surface.
  const Vec3 up = normal.y > 0.7f ? normal.normalized() : Vec3::up();
  Vec3 forward = level(heading);
  // Removing the part along up sets the nose at right angles to it. The 0.7 limit keeps up within
  // about 45 degrees of vertical, so a level heading never shrinks to zero here.
  forward = (forward - up * forward.dot(up)).normalized();
  const Quat rotation = Quat::lookRotation(forward, up);
  const Vec3 position = ground + up * kClearance;
  if (auto* body = car.getComponent<RigidBody>()) {
    // Kinematic on and straight off again leaves the body at rest, without its old motion.
    body->setKinematic(true);
    body->setKinematic(false);
    body->setVelocity({});
    body->setAngularVelocity({});
    body->teleport(position, rotation);
  } else {
    car.setPosition(position);
    car.setRotation(rotation);
  }
  return true;
}

bool CourseGuard::placeOnGround(SceneObject& car, const Vec3& target, const Vec3& heading) {
  auto* body = car.getComponent<RigidBody>();
  Vec3 normal = Vec3::up();
  if (inBounds(target))
    if (auto ground = groundUnder(target.x, target.z, body, &normal)) return placeAt(car, *ground, normal, heading);
  // Over a tree, a rock, a hole or outside the fence: the nearest road is open ground.
  auto road = nearestRoad(target);
  if (!road) return false;
  // The road heading is reversed if it points against the wanted one, so the car is not turned
  // round.
  if (auto ground = groundUnder(road->position.x, road->position.z, body, &normal))
    return placeAt(car, *ground, normal, level(heading).dot(road->heading) >= 0 ? road->heading : road->heading * -1.0f);
  return false;
}

bool CourseGuard::putBackOnRoad(SceneObject& car) {
  auto road = nearestRoad(car.position());
  if (!road) return false;
  Vec3 normal = Vec3::up();
  auto ground = groundUnder(road->position.x, road->position.z, car.getComponent<RigidBody>(), &normal);
  if (!ground) return false;
  ++putBacks_;
  return placeAt(car, *ground, normal, road->heading);
}

std::optional<float> CourseGuard::chassisDepth(const SceneObject& car) const {
  const auto* chassis = car.getComponent<BoxCollider>();
  const Vec3 centre = car.position() + car.rotation() * (chassis ? chassis->center : Vec3::zero());
  auto ground = groundUnder(centre.x, centre.z, car.getComponent<RigidBody>());
  if (!ground) return std::nullopt;
  return ground->y - centre.y;
}

void CourseGuard::lookAt(SceneObject& car, float elapsed, std::vector<std::pair<uint64_t, float>>& stillSunk) {
  if (outOfWorld(car.position())) {
    putBackOnRoad(car);
    return;
  }
  auto depth = chassisDepth(car);
  // Returning without an entry in stillSunk forgets the time so far: a car that comes up for one
  // look starts again from zero.
  if (!depth || *depth <= 0) return;
  float seconds = elapsed;
  for (const auto& [id, before] : sunk_)
    if (id == car.id()) seconds += before;
  // With looks 0.12 s apart the sum goes 0.12, 0.24, 0.36, 0.48 and the fifth look, at 0.60, lifts
  // the car.
  if (seconds < kSunkPatience) {
    stillSunk.emplace_back(car.id(), seconds);
    return;
  }
  if (placeOnGround(car, car.position(), car.forward())) ++putBacks_;
}

void CourseGuard::onUpdate() {
  sinceCheck_ += runtime().time().deltaTime();
  if (sinceCheck_ < kCheckPeriod) return;
  // The real time since the last look, which a slow frame can make longer than the period.
  const float elapsed = sinceCheck_;
  sinceCheck_ = 0;
  // Only cars found sunk at this look are remembered, so a gone car leaves no entry behind.
  std::vector<std::pair<uint64_t, float>> stillSunk;
  for (const char* tag : {"Player", "Chaser"})
    for (SceneObject* car : scene().findAllWithTag(tag)) lookAt(*car, elapsed, stillSunk);
  // Swapped only after the loop, since lookAt still reads the old times from sunk_.
  sunk_.swap(stillSunk);
}

}  // namespace g51
