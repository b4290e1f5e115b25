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
  /// Non-zero when the camera is inside a closed room (a box about `roomCentre`): meshes
  /// that do not lie inside it are hidden by its walls and skipped.
  Vec3 roomHalfSize;
  Vec3 roomCentre;
};

}  // namespace g51
