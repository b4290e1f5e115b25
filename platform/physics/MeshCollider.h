#pragma once
// A triangle mesh in the object's frame. Without a rigid body it is exact (the ramps, the
// garage floor); on a body, Bullet cannot move a concave mesh, so it becomes the convex hull
// of the vertices.
#include <vector>

#include "platform/physics/Collider.h"

namespace g51 {

class MeshCollider : public Collider {
 public:
  static constexpr const char* kClassName = "MeshCollider";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<MeshCollider>(*this); }

  std::vector<Vec3> vertices;  ///< m, object frame, before the object's scale
  /// Three per triangle, into `vertices`; triangles with an index out of range are skipped.
  std::vector<int> indices;

  ColliderShape createShape(const Vec3& scale) const override;
};

}  // namespace g51
