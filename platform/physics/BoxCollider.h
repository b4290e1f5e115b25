#pragma once
// A box, centred on `center` in the object's frame.
#include "platform/physics/Collider.h"

namespace g51 {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kClassName = "BoxCollider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<BoxCollider>(*this); }

  Vec3 size = Vec3::one();  ///< full extents, m, before the object's scale
  Vec3 center;              ///< m, object frame

  ColliderShape createShape(const Vec3& scale) const override;
};

}  // namespace g51
