#pragma once
// Names a mesh uploaded to the renderer. The generation makes a handle to a released
// mesh fail the validity check instead of drawing whatever reused its slot.
#include <cstdint>

namespace g51 {

struct MeshHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0 never names a mesh
  bool operator==(const MeshHandle&) const = default;
  explicit operator bool() const { return generation != 0; }
};

}  // namespace g51
