#include "platform/math/Random.h"

namespace g51 {

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  state_ = seed + 0x9E3779B97F4A7C15ULL;
}

uint64_t Random::next() {
  // splitmix64: tiny, fast and well distributed; the same on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

float Random::range(float min, float max) {
  // 24 random bits over 2^24 - 1 so both ends can come up.
  double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::rangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

}  // namespace g51
