/*
 * Finds a mesh's axis-aligned box, growing it from the first vertex so that the origin is not
 * drawn in when the mesh lies elsewhere.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace g51 {

void Mesh::bounds(Vec3& lo, Vec3& hi) const {
  if (vertices.empty()) {
    lo = hi = Vec3{};
    return;
  }
  lo = hi = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
}

}  // namespace g51
