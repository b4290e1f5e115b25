#pragma once
// Conversions between the simulation's doubles and the bus's fixed-point integers.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/Units.h"

namespace g51 {

/// value x scale, rounded to nearest and held within int32; a NaN publishes as 0 so a
/// faulty quantity never turns into undefined behaviour on the way to the bus.
inline int32_t toFixed(double value, double scale) {
  const double scaled = value * scale;
  if (std::isnan(scaled)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (scaled <= lo) return std::numeric_limits<int32_t>::min();
  if (scaled >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(scaled));
}

inline double fromFixed(int32_t value, double scale) { return static_cast<double>(value) / scale; }

/// A fixed-point bus value as a fraction limited to lo..hi (pedals 0..1, steering -1..1).
inline double fixedFraction(int32_t value, double scale, double lo, double hi) {
  const double v = fromFixed(value, scale);
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace g51
