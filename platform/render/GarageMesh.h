#pragma once
// The showroom garage: a closed room seen from inside (faces point inward), a turntable
// at the origin for the car on show, lamps, a roller door, shelves with tyres and tools.
#include "platform/render/Mesh.h"

namespace g51 {

struct GarageSettings {
  float width = 18.0f;   ///< metres along x
  float depth = 18.0f;   ///< metres along z
  float height = 6.0f;   ///< metres
  float turntableRadius = 3.2f;  ///< metres
};

class GarageMesh {
 public:
  /// The room around the origin, floor at y = 0.
  static Mesh build(const GarageSettings& settings = {});
  /// The turntable alone (top at 0.15 m), so it can turn under the car.
  static Mesh turntable(float radius = 3.2f);
};

}  // namespace g51
