#pragma once
// How a driver override on the settings channel combines with a vehicle's configuration.
#include <cstdint>

namespace g51 {

/// Override codes: 1 forces the feature on, 2 forces it off; 0, and any code we do not know,
/// keeps what the vehicle is configured with.
inline bool resolveOverride(int32_t overrideCode, bool configured) {
  if (overrideCode == 1) return true;
  if (overrideCode == 2) return false;
  return configured;
}

}  // namespace g51
