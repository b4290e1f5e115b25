/*
 * Builds a Bullet capsule from radius, height and axis, with the object's scale already worked
 * into its dimensions.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace g51 {

ColliderShape CapsuleCollider::createShape(const Vec3& scale) const {
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  int axis = (direction == 0 || direction == 2) ? direction : 1;
  float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
  // The cross-section must stay round, so the larger of the two sideways scales wins.
  float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float r = std::fabs(radius) * across;
  float h = std::fabs(height) * along;
  if (!std::isfinite(r)) r = 0;
  if (!std::isfinite(h)) h = 0;
  r = std::max(r, 0.005f);
  // Bullet wants the length between the cap centres: radius 0.5 and height 2 leave 1. A height
  // below the diameter gives a ball.
  float cylinder = std::max(h - 2 * r, 0.0f);
  ColliderShape out;
  if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  out.offset = Vec3::mul(center, scale);
  return out;
}

}  // namespace g51
