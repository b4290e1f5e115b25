#pragma once
// Geometry checks shared by the mesh tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"

namespace g51 {

inline Vec3 faceCentroid(const Mesh& m, size_t tri) {
  return (m.vertices[tri * 3].position + m.vertices[tri * 3 + 1].position + m.vertices[tri * 3 + 2].position) / 3.0f;
}

/// Every stored normal is unit length and agrees with the triangle's winding.
inline void expectConsistentNormals(const Mesh& m) {
  ASSERT_EQ(m.vertices.size() % 3, 0u);
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const Vec3 &a = m.vertices[t * 3].position, &b = m.vertices[t * 3 + 1].position,
               &c = m.vertices[t * 3 + 2].position;
    Vec3 wound = (b - a).cross(c - a).normalized();
    for (int k = 0; k < 3; ++k) {
      const Vec3& n = m.vertices[t * 3 + static_cast<size_t>(k)].normal;
      ASSERT_NEAR(n.length(), 1.0f, 1e-4f) << "triangle " << t;
      ASSERT_GT(n.dot(wound), 0.999f) << "triangle " << t;
    }
  }
}

/// Every face of a shape that is star-shaped about `centre` faces away from it.
inline void expectOutward(const Mesh& m, const Vec3& centre) {
  for (size_t t = 0; t < m.triangleCount(); ++t)
    ASSERT_GT(m.vertices[t * 3].normal.dot(faceCentroid(m, t) - centre), 0.0f) << "triangle " << t;
}

}  // namespace g51
