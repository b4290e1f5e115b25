/*
 * Builds the Bullet shape for a mesh from its scaled vertices, by one of two paths depending on
 * whether a rigid body is attached. Unusable vertices or triangles are dropped one at a time; if
 * none remain, the returned shape is null and PhysicsWorld::addCollider logs a warning and
 * registers nothing.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

// Bullet's mesh shape only points at its triangles; this one keeps them alive with it.
class OwningMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base is constructed before mesh_, so mesh.get() is read before the move empties the
  // pointer.
  explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

ColliderShape MeshCollider::createShape(const Vec3& scale) const {
  ColliderShape out;
  const int n = static_cast<int>(vertices.size());
  auto vertex = [&](int i) { return toBt(Vec3::mul(vertices[static_cast<size_t>(i)], scale)); };
  if (attachedRigidBody()) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < n; ++i)
      if (finite(vertices[static_cast<size_t>(i)])) hull->addPoint(vertex(i), false);
    if (hull->getNumPoints() == 0) return out;
    // addPoint was passed false, which leaves the bounds stale until this single update.
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
    return out;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  // Leftover indices are ignored: with 7, t takes 0 and 3, then 6 + 2 < 7 fails.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Must come before the finite test, which indexes vertices with these values.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (!finite(vertices[static_cast<size_t>(a)]) || !finite(vertices[static_cast<size_t>(b)]) ||
        !finite(vertices[static_cast<size_t>(c)]))
      continue;
    mesh->addTriangle(vertex(a), vertex(b), vertex(c));
  }
  if (mesh->getNumTriangles() == 0) return out;
  out.shape = std::make_unique<OwningMeshShape>(std::move(mesh));
  return out;
}

}  // namespace g51
