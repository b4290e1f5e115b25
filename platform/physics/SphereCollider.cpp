/*
 * Builds a Bullet sphere from the radius and the object's scale: 0.5 under (1, -3, 2) gives 1.5 m.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace g51 {

ColliderShape SphereCollider::createShape(const Vec3& scale) const {
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  float r = std::fabs(radius) * s;
  // An infinite or NaN radius ends up at the 5 mm minimum.
  if (!std::isfinite(r)) r = 0;
  ColliderShape out;
  out.shape = std::make_unique<btSphereShape>(std::max(r, 0.005f));
  out.offset = Vec3::mul(center, scale);
  return out;
}

}  // namespace g51
