/*
 * Checks a particle system by emitting a few particles, stepping time by hand and comparing the
 * result with values worked out on paper. Emissions fill a list limited by a cap, and each step
 * ages, moves and finally removes what is in it. Size and colour are not stepped but read from a
 * particle's age. Randomness comes from a seed alone, so equal runs can be compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/ParticleSystem.h"

using namespace g51;

namespace {

// Drag is turned off so that gravity and the starting velocity alone decide where a particle goes.
ParticleSystem systemWith(int cap, uint64_t seed = 3) {
  ParticleSystem ps;
  ps.maxParticles = cap;
  ps.seed = seed;
  ps.drag = 0;
  return ps;
}

}  // namespace

TEST(ParticleSystem, ParticlesMoveByGravityAndDragAndDieAtTheEndOfTheirLife) {
  ParticleSystem ps = systemWith(8);
  ps.gravity = {0, -10, 0};
  ps.emit({0, 5, 0}, {2, 0, 0}, 1.0f);
  ps.emit({0, 5, 0}, {0, 0, 0}, 0.25f);
  for (int i = 0; i < 10; ++i) ps.step(0.05f);  // 0.5 s
  ASSERT_EQ(ps.count(), 1u) << "the short-lived one is gone";
  const ParticleSystem::Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
  // Semi-implicit steps of 0.05 s: 5 - 10 * 0.05^2 * (1 + 2 + ... + 10).
  EXPECT_NEAR(p.position.y, 5.0f - 10 * 0.0025f * 55, 1e-3f);
  // Brings the age to about 1 s, the particle's whole life.
  ps.step(0.5f);
  EXPECT_EQ(ps.count(), 0u);

  // Drag takes the same share of speed per second however the second is cut up.
  ParticleSystem slow = systemWith(2), fast = systemWith(2);
  // Drag 2 over 0.5 s leaves a factor of exp(-1), so 10 falls to about 3.68 in one step or in
  // fifty.
  slow.drag = fast.drag = 2.0f;
  slow.emit({}, {10, 0, 0}, 5);
  fast.emit({}, {10, 0, 0}, 5);
  slow.step(0.5f);
  for (int i = 0; i < 50; ++i) fast.step(0.01f);
  EXPECT_NEAR(slow.particles()[0].velocity.x, 10 * std::exp(-1.0f), 1e-3f);
  EXPECT_NEAR(fast.particles()[0].velocity.x, slow.particles()[0].velocity.x, 1e-3f);
}

TEST(ParticleSystem, AStepOfNoTimeChangesNothing) {
  ParticleSystem ps = systemWith(8);
  ps.gravity = {0, -10, 0};
  ps.burst({1, 2, 3}, {0, 1, 0}, 2, 5, 0.5f, 1.0f);
  // A copy, not a reference, or the list would be compared with itself.
  const auto before = ps.particles();
  // NaN fails every comparison, so a guard of the form "dt <= 0" would let it through.
  for (float dt : {0.0f, -0.1f, std::nanf("")}) ps.step(dt);
  ASSERT_EQ(ps.count(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps.particles()[i].position, before[i].position);
    EXPECT_EQ(ps.particles()[i].age, before[i].age);
  }
}

TEST(ParticleSystem, NeverHoldsMoreThanItsCapAndTheOldestMakeWay) {
  ParticleSystem ps = systemWith(4);
  // Stepping between emissions gives the four different ages, 0.4 s down to 0.1 s, so the oldest
  // is never a tie. Once slot 0 is replaced, slot 1 is the oldest.
  for (int i = 0; i < 4; ++i) {
    ps.emit({static_cast<float>(i), 0, 0}, {}, 10);
    ps.step(0.1f);
  }
  ps.emit({9, 0, 0}, {}, 10);
  ASSERT_EQ(ps.count(), 4u);
  EXPECT_EQ(ps.particles()[0].position.x, 9.0f) << "the first one emitted is replaced";
  ps.emit({8, 0, 0}, {}, 10);
  EXPECT_EQ(ps.particles()[1].position.x, 8.0f);
  EXPECT_EQ(ps.count(), 4u);

  // With a cap of zero there is no oldest particle to replace, so nothing may be added.
  ParticleSystem none = systemWith(0);
  none.burst({}, {}, 1, 10, 1, 1);
  EXPECT_EQ(none.count(), 0u);
}

TEST(ParticleSystem, TheSameSeedAndEmissionsGiveTheSameCloud) {
  auto run = [](uint64_t seed) {
    ParticleSystem ps = systemWith(32, seed);
    ps.gravity = {0, -3, 0};
    for (int f = 0; f < 30; ++f) {
      ps.burst({0, 1, 0}, {0, 2, 0}, 3, 2, 0.4f, 1.2f);
      ps.step(1.0f / 60);
    }
    return ps.particles();
  };
  const auto a = run(5), b = run(5), c = run(6);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  // A difference in count settles it; otherwise the sizes match and indexing c below stays in
  // range.
  bool differs = a.size() != c.size();
  for (size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
  EXPECT_TRUE(differs) << "another seed scatters otherwise";
}

TEST(ParticleSystem, SizeAndColourGoFromStartToEndOverTheLife) {
  ParticleSystem ps = systemWith(2);
  ps.startSize = 1;
  ps.endSize = 3;
  ps.startColor = {1, 1, 1, 0.8f};
  ps.endColor = {0, 0, 0, 0};
  ps.emit({}, {}, 2.0f, 2.0f);
  // Half of the 2 s life: size 1 to 3 gives 2, times the scale 2 is 4, and alpha 0.8 falls to 0.4.
  ps.step(1.0f);
  const ParticleSystem::Particle& p = ps.particles()[0];
  EXPECT_NEAR(ps.sizeOf(p), 4.0f, 1e-5f) << "halfway, times the particle's own scale";
  EXPECT_NEAR(ps.colorOf(p).r, 0.5f, 1e-5f);
  EXPECT_NEAR(ps.colorOf(p).a, 0.4f, 1e-5f);
}
