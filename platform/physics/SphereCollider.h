#pragma once
// A ball, centred on `center` in the object's frame; the largest scale axis scales it.
#include "platform/physics/Collider.h"

namespace g51 {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kClassName = "SphereCollider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<SphereCollider>(*this); }

  float radius = 0.5f;  ///< m, before the object's scale
  Vec3 center;          ///< m, object frame

  ColliderShape createShape(const Vec3& scale) const override;
};

}  // namespace g51
