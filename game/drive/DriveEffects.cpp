#include "game/drive/DriveEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/drive/CourseGuard.h"
#include "game/drive/MobileInputGet.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

// Squared distance in the ground plane from `p` to the segment a-b.
float flatDistanceSquared(const Vec3& p, const Vec3& a, const Vec3& b) {
  const float abx = b.x - a.x, abz = b.z - a.z, apx = p.x - a.x, apz = p.z - a.z;
  const float len2 = abx * abx + abz * abz;
  const float t = len2 > 1e-6f ? std::clamp((apx * abx + apz * abz) / len2, 0.0f, 1.0f) : 0.0f;
  const float dx = apx - abx * t, dz = apz - abz * t;
  return dx * dx + dz * dz;
}

ParticleSystem& addSystem(Scene& scene, SceneObject& parent, const char* name, uint64_t seed) {
  SceneObject& o = scene.createObject(name, &parent);
  auto& ps = o.addComponent<ParticleSystem>();
  ps.seed = seed;
  return ps;
}

// A little scatter of up to `k` m/s each way in the ground plane and `up` upward.
Vec3 scatter(ParticleSystem& ps, float k, float upMin, float upMax) {
  const float x = ps.random().range(-k, k);
  const float y = ps.random().range(upMin, upMax);
  const float z = ps.random().range(-k, k);
  return {x, y, z};
}

}  // namespace

SceneObject& DriveEffects::buildSystems(Scene& scene) {
  if (SceneObject* existing = scene.find("Effects", true)) return *existing;
  SceneObject& root = scene.createObject("Effects");
  // The caps bound the translucent pixels a frame pays for: each particle is drawn over
  // whatever is behind it.
  ParticleSystem& smoke = addSystem(scene, root, kSmoke, 11);
  smoke.maxParticles = 48;
  smoke.drag = 1.6f;
  smoke.gravity = {0, 0.6f, 0};  // warm smoke drifts up
  smoke.startSize = 0.6f;
  smoke.endSize = 2.4f;
  smoke.startColor = {0.93f, 0.93f, 0.95f, 0.55f};
  smoke.endColor = {0.85f, 0.86f, 0.9f, 0.0f};

  ParticleSystem& dust = addSystem(scene, root, kDust, 12);
  dust.maxParticles = 48;
  dust.drag = 1.4f;
  dust.gravity = {0, -0.8f, 0};
  dust.startSize = 0.5f;
  dust.endSize = 2.0f;
  dust.startColor = {0.78f, 0.66f, 0.46f, 0.45f};
  dust.endColor = {0.82f, 0.74f, 0.58f, 0.0f};

  ParticleSystem& flame = addSystem(scene, root, kFlame, 13);
  flame.mesh = "spark";
  flame.maxParticles = 40;
  flame.drag = 3.0f;
  flame.startSize = 0.7f;
  flame.endSize = 0.15f;
  flame.startColor = {1.0f, 0.92f, 0.55f, 0.95f};
  flame.endColor = {1.0f, 0.35f, 0.08f, 0.1f};

  ParticleSystem& landing = addSystem(scene, root, kLanding, 14);
  landing.maxParticles = 48;
  landing.drag = 0.8f;
  landing.gravity = {0, -0.5f, 0};
  landing.startSize = 0.7f;
  landing.endSize = 1.7f;
  landing.startColor = {0.86f, 0.8f, 0.68f, 0.35f};
  landing.endColor = {0.9f, 0.86f, 0.78f, 0.0f};

  ParticleSystem& burst = addSystem(scene, root, kBurst, 15);
  burst.mesh = "spark";
  burst.maxParticles = 48;
  burst.drag = 1.8f;
  burst.gravity = {0, -5.0f, 0};
  burst.startSize = 0.9f;
  burst.endSize = 0.2f;
  burst.startColor = {1.0f, 0.9f, 0.35f, 0.98f};
  burst.endColor = {1.0f, 0.7f, 0.1f, 0.0f};
  return root;
}

void DriveEffects::onStart() {
  vc_ = object().getComponent<VehicleController>();
  guard_ = scene().findComponent<CourseGuard>();
  auto system = [&](const char* name) -> ParticleSystem* {
    SceneObject* o = scene().find(name);
    return o ? o->getComponent<ParticleSystem>() : nullptr;
  };
  smoke_ = system(kSmoke);
  dust_ = system(kDust);
  flame_ = system(kFlame);
  landing_ = system(kLanding);
  burst_ = system(kBurst);
}

bool DriveEffects::onRoad(const Vec3& p) {
  // With no road known everything counts as road: smoke, never dust.
  if (!guard_ || guard_->roadPoints.size() < 2) return true;
  const std::vector<Vec3>& road = guard_->roadPoints;
  const size_t n = road.size();
  auto d2 = [&](size_t i) {  // i < n
    const Vec3 d = road[i] - p;
    return d.x * d.x + d.z * d.z;
  };
  // Indices round the loop by subtraction: four wheels a frame asked a division for each
  // point of the window, the dearest part of the look.
  auto wrap = [n](size_t i) {
    while (i >= n) i -= n;
    return i;
  };
  // The nearest point moves on by a point or two a frame: look around the last one first,
  // and over the whole loop only when that finds nothing close (a put-back, the first look).
  constexpr size_t kWindow = 6;
  const size_t last = nearestRoad_ < n ? nearestRoad_ : nearestRoad_ % n;
  size_t best = last;
  float bestD = d2(best);
  for (size_t k = 1; k <= kWindow; ++k)
    for (size_t i : {wrap(last + k), wrap(last + n - wrap(k))})
      if (const float d = d2(i); d < bestD) bestD = d, best = i;
  const float reach = roadHalfWidth + 30.0f;
  if (bestD > reach * reach) {
    for (size_t i = 0; i < n; ++i)
      if (const float d = d2(i); d < bestD) bestD = d, best = i;
  }
  nearestRoad_ = best;
  const float across = std::min(flatDistanceSquared(p, road[best], road[wrap(best + 1)]),
                                flatDistanceSquared(p, road[wrap(best + n - 1)], road[best]));
  return across <= roadHalfWidth * roadHalfWidth;
}

void DriveEffects::onUpdate() {
  if (!vc_) return;
  const float dt = runtime().time().deltaTime();
  if (!(dt > 0)) return;
  for (size_t i = 0; i < 4; ++i) wheelEffects(i, dt);
  boostFlame(dt);
  landing(dt);
}

void DriveEffects::wheelEffects(size_t i, float dt) {
  const WheelState& w = vc_->wheelState(i);
  if (!w.grounded) {
    owed_[i] = 0;
    return;
  }
  const float speed = vc_->speed();
  const float slide = std::fabs(w.lateralSlip), spin = std::fabs(w.longitudinalSlip);
  const bool rear = i >= 2;
  const bool handbrakeTurn = rear && vc_->handbrakeInput() > 0.5f && speed > 6.0f;
  const bool road = onRoad(w.contactPoint);
  ParticleSystem* into = road ? smoke_ : dust_;
  if (!into) return;
  float rate = 0;  // particles per second from this wheel
  if (road) {
    const float k = std::max({(slide - slideSmokeSpeed) / 6.0f, (spin - spinSmokeSpeed) / 8.0f, handbrakeTurn ? 0.5f : 0.0f});
    rate = 28.0f * std::clamp(k, 0.0f, 1.0f);
  } else {
    const float k = (speed - dustSpeed) / 18.0f + slide / 8.0f;
    rate = 14.0f * std::clamp(k, 0.0f, 1.0f);
  }
  if (rate <= 0) {
    owed_[i] = 0;
    return;
  }
  owed_[i] += rate * dt;
  const RigidBody* body = vc_->body();
  const Vec3 carVelocity = body ? body->velocity() : Vec3{};
  const float life = road ? 1.6f : 1.1f;
  while (owed_[i] >= 1.0f) {
    owed_[i] -= 1.0f;
    // Thrown up from the contact patch, carried a little with the car.
    const Vec3 v = carVelocity * (road ? 0.15f : 0.3f) + scatter(*into, 0.8f, 0.4f, road ? 1.0f : 1.8f);
    const float l = into->random().range(life * 0.7f, life);
    into->emit(w.contactPoint + Vec3{0, 0.25f, 0}, v, l, into->random().range(0.8f, 1.2f));
  }
}

void DriveEffects::boostFlame(float dt) {
  const VehicleEngine* engine = vc_->engine();
  if (!flame_ || !engine || !engine->boosting() || exhausts.empty()) {
    flameOwed_ = 0;
    return;
  }
  const RigidBody* body = vc_->body();
  const Vec3 carVelocity = body ? body->velocity() : Vec3{};
  const Vec3 back = object().forward() * -1.0f;
  flameOwed_ += 50.0f * dt;
  while (flameOwed_ >= 1.0f) {
    flameOwed_ -= 1.0f;
    for (const Vec3& e : exhausts) {
      const Vec3 v = carVelocity + back * 7.0f + scatter(*flame_, 0.6f, -0.3f, 0.6f);
      const float l = flame_->random().range(0.12f, 0.22f);
      flame_->emit(object().transformPoint(e), v, l, flame_->random().range(0.8f, 1.2f));
    }
  }
}

void DriveEffects::landing(float dt) {
  const float air = vc_->airTime();
  const RigidBody* body = vc_->body();
  if (landing_ && !vc_->airborne() && lastAirTime_ >= landingAirTime) {
    // A longer flight lands harder: more dust, thrown wider.
    landingStrength_ = std::clamp(lastAirTime_ / 1.5f, 0.3f, 1.0f);
    landingLeft_ = kLandingWindow;
    for (bool& p : wheelPuffed_) p = false;
  }
  lastAirTime_ = air;
  if (!landing_ || landingLeft_ <= 0) return;
  // The wheels seldom touch down together: each one puffs as it lands.
  // Level: the car's fall at touch-down would drive the dust into the ground.
  Vec3 carVelocity = body ? body->velocity() : Vec3{};
  carVelocity.y = 0;
  for (size_t i = 0; i < 4; ++i) {
    const WheelState& w = vc_->wheelState(i);
    if (wheelPuffed_[i] || !w.grounded) continue;
    wheelPuffed_[i] = true;
    const float k = landingStrength_;
    const int count = static_cast<int>(2 + 4 * k);
    for (int j = 0; j < count; ++j) {
      const float a = landing_->random().range(0.0f, 2 * kPi);
      const float s = landing_->random().range(2.0f, 5.0f) * k;
      // Carried on with much of the car's speed, as dust thrown off a moving wheel is: left
      // where it was thrown, it fell behind the chase camera within a quarter of a second.
      const Vec3 v = carVelocity * kLandingCarry + Vec3{std::cos(a) * s, landing_->random().range(0.3f, 1.2f), std::sin(a) * s};
      landing_->emit(w.contactPoint + Vec3{0, 0.45f, 0}, v, landing_->random().range(0.6f, 0.9f));
    }
  }
  landingLeft_ -= dt;
}

void DriveEffects::onTriggerEnter(Collider& other) {
  // Only a car that collects stars (the player's, with its input bridge) bursts them: a
  // chase car drives through a star and leaves it lying.
  if (!burst_ || !other.object().compareTag(MobileInputGet::kStarTag) || !object().getComponent<MobileInputGet>()) return;
  const Vec3 at = other.object().position();
  for (int j = 0; j < 28; ++j) {
    // Outward all round and a little up, so the sparks open like a flower before falling.
    const float a = burst_->random().range(0.0f, 2 * kPi);
    const float up = burst_->random().range(-0.3f, 1.0f);
    const float s = burst_->random().range(4.0f, 8.0f);
    const Vec3 v{std::cos(a) * s, 2.0f + up * s, std::sin(a) * s};
    const float life = burst_->random().range(0.5f, 0.9f);
    burst_->emit(at, v, life, burst_->random().range(0.7f, 1.3f));
  }
}

}  // namespace g51
