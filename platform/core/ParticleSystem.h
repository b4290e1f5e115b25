#pragma once
// A cloud of short-lived particles in world space: tyre smoke, dust, a boost flame, a
// burst of sparks. Game code emits particles into it; every frame it moves them by the
// scaled frame time (so a paused game freezes them) and ages them out. The renderer draws
// every particle of one system as a copy of one small mesh, in one batch, turned to face
// the camera. Plain data and simulation here, like MeshRenderer, so game code needs no
// graphics library; its own seeded generator makes a run with the same inputs repeat
// exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"

namespace g51 {

class ParticleSystem : public Component {
 public:
  static constexpr const char* kClassName = "ParticleSystem";
  const char* className() const override { return kClassName; }
  unsigned frameHooks() const override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<ParticleSystem>(*this); }

  struct Particle {
    Vec3 position;      ///< m, world
    Vec3 velocity;      ///< m/s, world
    float age = 0;      ///< s
    float life = 1;     ///< s it lives in all
    float scale = 1;    ///< share of the system's sizes this one has
    float spin = 0;     ///< deg, its roll about the view direction
  };

  /// The mesh kind each particle is drawn as ("puff", "spark"); see MeshLibrary.
  std::string mesh = "puff";
  /// At most this many alive at once; emitting beyond it replaces the oldest slots.
  int maxParticles = 64;
  Vec3 gravity;                  ///< m/s^2 on every particle (negative y falls)
  float drag = 1.0f;             ///< 1/s: the share of its speed a particle loses per second
  float startSize = 0.5f;        ///< m across when born (times the particle's scale)
  float endSize = 2.0f;          ///< m across when it dies
  Color startColor{1, 1, 1, 0.5f};  ///< alpha is opacity; both ends below 1: always translucent
  Color endColor{1, 1, 1, 0};
  uint64_t seed = 1;             ///< the generator's seed, taken at the first emission

  /// Adds one particle; `life` is clamped to at least one frame's worth (0.01 s).
  void emit(const Vec3& position, const Vec3& velocity, float life, float scale = 1.0f);
  /// Adds `count` particles at `position` whose velocities scatter by up to `spread` m/s
  /// each way around `velocity`, living `lifeMin`..`lifeMax` s.
  void burst(const Vec3& position, const Vec3& velocity, float spread, int count, float lifeMin, float lifeMax);

  /// Moves and ages every particle by `dt` seconds; removes the dead ones.
  void step(float dt);
  void clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t count() const { return particles_.size(); }
  /// m across, and colour with opacity, of a particle now.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;
  /// The system's own generator (seeded from `seed` on first use), for emitters' scatter.
  Random& random();

  void onUpdate() override;

 private:
  std::vector<Particle> particles_;
  size_t nextReplace_ = 0;
  Random random_;
  bool seeded_ = false;
};

}  // namespace g51
