#pragma once
// Where the 3D view is seen from. The camera looks along its rotation's +z.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

struct RenderCamera {
  Vec3 position;                ///< metres
  Quat rotation;                ///< world rotation
  float fieldOfViewDeg = 60.0f; ///< vertical field of view, degrees
  float nearM = 0.3f;           ///< metres
  float farM = 1000.0f;         ///< metres
};

}  // namespace g51
