/*
 * Builds small shapes with MeshBuilder and PropMeshes and checks the geometry of the resulting
 * Mesh, with no window or graphics context. A test adds shapes, calls take() for the finished
 * mesh, then measures its vertices, three to a triangle. The helpers from MeshTestUtil.h carry
 * most of the weight: one compares stored normals with the winding, the other checks that faces
 * point away from a given inner point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/MeshBuilder.h"
#include "platform/render/PropMeshes.h"
#include "tests/platform/render/MeshTestUtil.h"

namespace g51 {
namespace {

TEST(MeshBuilder, BoxHasTwelveOutwardTriangles) {
  for (const Quat& rot : {Quat::identity(), Quat::euler(30, 45, 10)}) {
    MeshBuilder b;
    const Vec3 c{1, 2, 3};
    b.box(c, {0.5f, 1.0f, 2.0f}, {}, rot);
    Mesh m = b.take();
    // 6 faces x 2 triangles x 3 vertices: corners are not shared, so each triangle carries its own
    // normal.
    EXPECT_EQ(m.vertices.size(), 36u);
    expectConsistentNormals(m);
    expectOutward(m, c);
  }
}

TEST(MeshBuilder, BoxSpansItsHalfExtents) {
  MeshBuilder b;
  b.box({0, 0, 0}, {0.5f, 1.0f, 2.0f}, {});
  Vec3 lo, hi;
  b.take().bounds(lo, hi);
  EXPECT_EQ(lo, (Vec3{-0.5f, -1.0f, -2.0f}));
  EXPECT_EQ(hi, (Vec3{0.5f, 1.0f, 2.0f}));
}

TEST(MeshBuilder, CylinderAboutAnyAxisFacesOutward) {
  for (const Vec3& axis : {Vec3::up(), Vec3::right(), Vec3::forward(), Vec3{1, 1, 0}.normalized()}) {
    MeshBuilder b;
    b.cylinder({0, 0, 0}, axis, 0.4f, 0.3f, 12, {}, {});
    Mesh m = b.take();
    EXPECT_EQ(m.triangleCount(), 12u * 4u);  // two side triangles and one per cap
    expectConsistentNormals(m);
    expectOutward(m, {0, 0, 0});
    for (const MeshVertex& v : m.vertices) {
      // Split the position into its part along the axis and the rest, which is the distance from
      // it. A length of 0.3 allows 0.15 each way, and the radius is 0.4.
      float along = v.position.dot(axis);
      EXPECT_LE(std::fabs(along), 0.15f + 1e-5f);
      EXPECT_LE((v.position - axis * along).length(), 0.4f + 1e-5f);
    }
  }
}

TEST(MeshBuilder, LoftOfSquaresIsAClosedOutwardPrism) {
  MeshBuilder b;
  std::vector<Vec2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  b.loft({{-2, square}, {0, square}, {2, square}}, [](int, int) { return Paint{}; }, {}, {});
  Mesh m = b.take();
  // 2 segments x 4 sides x 2 triangles + 2 caps x 2 triangles.
  EXPECT_EQ(m.triangleCount(), 20u);
  expectConsistentNormals(m);
  expectOutward(m, {0, 0, 0});
}

TEST(MeshBuilder, LoftRejectsMismatchedOutlines) {
  MeshBuilder b;
  // Three points against four cannot be paired into sides, so the whole loft is refused, caps
  // included.
  b.loft({{0, {{0, 0}, {1, 0}, {0, 1}}}, {1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
         [](int, int) { return Paint{}; }, {}, {});
  EXPECT_EQ(b.vertexCount(), 0u);
}

TEST(MeshBuilder, SurfaceAndColourAreStoredPerVertex) {
  MeshBuilder b;
  b.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {Color{1, 0.5f, 0, 1}, Surface::Unlit});
  Mesh m = b.take();
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[0].rgba[0], 255);
  // 0.5 * 255 = 127.5 is stored as 128, so channels round rather than truncate.
  EXPECT_EQ(m.vertices[0].rgba[1], 128);
  EXPECT_EQ(m.vertices[0].rgba[2], 0);
  // The fourth byte carries the surface, not the colour's alpha, which would be 255 here.
  EXPECT_EQ(m.vertices[0].rgba[3], static_cast<uint8_t>(Surface::Unlit));
}

TEST(MeshBuilder, DegenerateTrianglesAreDropped) {
  MeshBuilder b;
  // All three points lie on the x axis, so the edges' cross product is zero and gives no normal.
  b.triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {});
  EXPECT_EQ(b.vertexCount(), 0u);
}

TEST(MeshBuilder, AppendMovesPointsAndTurnsNormals) {
  MeshBuilder src;
  src.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {});  // faces +y
  Mesh tri = src.take();
  MeshBuilder b;
  b.append(tri, Mat4::trs({5, 0, 0}, Quat::euler(0, 0, 90)));
  Mesh m = b.take();
  // This vertex starts at the origin, where the turn leaves it, so only the translation shows.
  EXPECT_NEAR(m.vertices[0].position.x, 5, 1e-5f);
  // Rolling +y by 90 degrees about +z gives -x.
  EXPECT_NEAR(m.vertices[0].normal.x, -1, 1e-5f);
  expectConsistentNormals(m);
}

TEST(PropMeshes, StarHasFivePointsAndFacesOutward) {
  const float outer = 0.8f;
  Mesh m = PropMeshes::star(outer, 0.36f, 0.3f);
  expectConsistentNormals(m);
  expectOutward(m, {0, 0, 0});
  std::set<int> pointAngles;
  for (const MeshVertex& v : m.vertices) {
    // Distance from the z axis picks out the tips; rounding to whole degrees lets the set merge
    // vertices that share one.
    float r = std::hypot(v.position.x, v.position.y);
    if (std::fabs(r - outer) < 1e-3f)
      pointAngles.insert(static_cast<int>(std::lround(std::atan2(v.position.y, v.position.x) * kRadToDeg)));
  }
  ASSERT_EQ(pointAngles.size(), 5u);
  // The tips are 72 degrees apart with one straight up.
  EXPECT_TRUE(pointAngles.count(90));
  // atan2 also gives negative angles and % keeps their sign, hence the added 72: a tip at -54
  // gives -144 % 72 = 0, while -53 would give -71 + 72 = 1.
  for (int a : pointAngles) EXPECT_EQ(((a - 90) % 72 + 72) % 72, 0) << a;
}

TEST(PropMeshes, RockAndTreeAreClosedAndConsistent) {
  for (unsigned seed : {1u, 2u, 99u}) {
    Mesh rock = PropMeshes::rock(2.0f, seed);
    expectConsistentNormals(rock);
    // The reference point is raised to y = 0.5 because the check needs a point inside the rock.
    expectOutward(rock, {0, 0.5f, 0});
  }
  Mesh ball = PropMeshes::sphere(1.0f);
  expectConsistentNormals(ball);
  expectOutward(ball, {0, 0, 0});
  Mesh tree = PropMeshes::tree(7.0f);
  expectConsistentNormals(tree);
  Vec3 lo, hi;
  tree.bounds(lo, hi);
  // The tree stands on y = 0, and the 7 passed in is an upper limit on its height.
  EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
  EXPECT_GT(hi.y, 5.0f);
  EXPECT_LE(hi.y, 7.0f);
}

TEST(PropMeshes, GateLeavesTheRoadWidthClear) {
  const float width = 14, height = 5;
  Mesh m = PropMeshes::gate(width, height);
  expectConsistentNormals(m);
  // Nothing of the arch reaches into the opening below the beam.
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    Vec3 c = faceCentroid(m, t);
    // Faces at beam height or above are exempt; lower ones need a centroid at least 7 m from the
    // middle, half the width of 14.
    if (c.y < height - 1e-3f) {
      EXPECT_GE(std::fabs(c.x), width * 0.5f - 1e-3f);
    }
  }
}

TEST(PropMeshes, RampRisesToItsHeight) {
  Mesh m = PropMeshes::ramp(6, 10, 2);
  expectConsistentNormals(m);
  Vec3 lo, hi;
  m.bounds(lo, hi);
  // The top ends 0.02 above the height passed in; the width of 6 is centred on x, so the low side
  // is at -3.
  EXPECT_NEAR(hi.y, 2.02f, 1e-3f);
  EXPECT_NEAR(hi.z, 10.0f, 1e-4f);
  EXPECT_NEAR(lo.x, -3.0f, 1e-4f);
}

}  // namespace
}  // namespace g51
