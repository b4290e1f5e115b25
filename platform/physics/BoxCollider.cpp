#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace g51 {

ColliderShape BoxCollider::createShape(const Vec3& scale) const {
  Vec3 s = Vec3::mul(size, scale);
  // Degenerate or non-finite sizes would poison the broadphase: keep a sliver instead.
  auto half = [](float v) { return std::isfinite(v) ? std::max(std::fabs(v) * 0.5f, 0.005f) : 0.005f; };
  ColliderShape out;
  out.shape = std::make_unique<btBoxShape>(btVector3(half(s.x), half(s.y), half(s.z)));
  out.offset = Vec3::mul(center, scale);
  return out;
}

}  // namespace g51
