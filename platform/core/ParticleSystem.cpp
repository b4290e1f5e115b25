#include "platform/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace g51 {

unsigned ParticleSystem::frameHooks() const { return kUpdateHook; }

Random& ParticleSystem::random() {
  if (!seeded_) {
    random_.reseed(seed);
    seeded_ = true;
  }
  return random_;
}

void ParticleSystem::emit(const Vec3& position, const Vec3& velocity, float life, float scale) {
  if (maxParticles <= 0) return;
  Particle p;
  p.position = position;
  p.velocity = velocity;
  p.life = std::max(life, 0.01f);
  p.scale = scale;
  p.spin = random().range(0.0f, 360.0f);
  const size_t cap = static_cast<size_t>(maxParticles);
  if (particles_.size() < cap) {
    particles_.push_back(p);
    return;
  }
  // Full: the slots are taken over in turn, which on a steady stream is the oldest one.
  nextReplace_ %= std::min(cap, particles_.size());
  particles_[nextReplace_++] = p;
}

void ParticleSystem::burst(const Vec3& position, const Vec3& velocity, float spread, int count, float lifeMin,
                           float lifeMax) {
  for (int i = 0; i < count; ++i) {
    const Vec3 v{velocity.x + random().range(-spread, spread), velocity.y + random().range(-spread, spread),
                 velocity.z + random().range(-spread, spread)};
    const float life = random().range(lifeMin, std::max(lifeMin, lifeMax));
    emit(position, v, life, random().range(0.75f, 1.25f));
  }
}

void ParticleSystem::step(float dt) {
  if (!(dt > 0)) return;
  // Drag as an exact decay over the step, so a long frame does not reverse a particle.
  const float keep = std::exp(-std::max(drag, 0.0f) * dt);
  for (Particle& p : particles_) {
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (nextReplace_ >= particles_.size()) nextReplace_ = 0;
}

float ParticleSystem::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return (startSize + (endSize - startSize) * t) * p.scale;
}

Color ParticleSystem::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  Color c = Color::lerp(startColor, endColor, t);
  // A short fade-in keeps a fresh particle from popping up at full strength.
  c.a *= std::min(1.0f, t * 8.0f + 0.2f);
  return c;
}

void ParticleSystem::onUpdate() { step(runtime().time().deltaTime()); }

}  // namespace g51
