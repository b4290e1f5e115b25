#pragma once
// The six planes of a view volume, taken from its clip matrix, to skip meshes that cannot
// reach the screen (or, with the light's matrix, the shadow map) before they are drawn.
#include "platform/math/Vec.h"
#include "platform/render/Mat4.h"

namespace g51 {

class Frustum {
 public:
  /// Planes of the volume `clip` maps into GL's -1..1 cube (a view-projection matrix).
  explicit Frustum(const Mat4& clip);
  /// False only when the sphere (world centre, radius in metres) lies wholly outside.
  bool intersectsSphere(const Vec3& centre, float radius) const;

 private:
  struct Plane {
    Vec3 normal;     ///< unit, pointing into the volume
    float offset;    ///< dot(normal, p) + offset >= 0 inside
  };
  Plane planes_[6];
};

}  // namespace g51
