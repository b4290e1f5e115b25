#pragma once
// A capsule: a cylinder with half-ball ends, lying along one of the object's axes.
#include "platform/physics/Collider.h"

namespace g51 {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kClassName = "CapsuleCollider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<CapsuleCollider>(*this); }

  float radius = 0.5f;  ///< m, before the object's scale
  float height = 2.0f;  ///< m, end to end including the caps, before the object's scale
  int direction = 1;    ///< the axis it lies along: 0 x, 1 y, 2 z (anything else counts as y)
  Vec3 center;          ///< m, object frame

  ColliderShape createShape(const Vec3& scale) const override;
};

}  // namespace g51
