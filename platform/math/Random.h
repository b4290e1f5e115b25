#pragma once
// Seeded uniform random numbers. One generator lives in the Runtime so a headless run
// with the same seed repeats exactly.
#include <cstdint>

namespace g51 {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 51;
  explicit Random(uint64_t seed = kDefaultSeed) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  /// Uniform float in [min, max], both bounds included.
  float range(float min, float max);
  /// Uniform integer in [min, max), like an index draw; returns min when max <= min.
  int rangeInt(int min, int maxExclusive);
  uint64_t next();

 private:
  uint64_t state_ = 0;
  uint64_t seed_ = kDefaultSeed;
};

}  // namespace g51
