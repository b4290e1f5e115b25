/*
 * Builds cars, terrain, roads, a garage and named mesh kinds as plain vertex lists and checks
 * their shape by arithmetic, with no window or GL context. A mesh is a flat triangle list, three
 * vertices to a triangle, so counts and hit indices are multiples of three. Most tests build from
 * small settings whose right answer can be worked out by hand, then walk the vertices against it.
 * The road tests run on closed splines from two helper loops, and the spline has tests of its own.
 * The garage test casts rays through the room's triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/render/CarMeshes.h"
#include "platform/render/ClosedSpline.h"
#include "platform/render/GarageMesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Palette.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"
#include "tests/platform/render/MeshTestUtil.h"

namespace g51 {
namespace {

constexpr CarKind kAllCars[] = {CarKind::Hatchback, CarKind::Muscle, CarKind::Buggy,
                                CarKind::Truck, CarKind::ChasePolice, CarKind::ChaseInterceptor};

TEST(CarMeshes, EveryCarHasConsistentPartsAndFourGroundedWheels) {
  for (CarKind kind : kAllCars) {
    SCOPED_TRACE(static_cast<int>(kind));
    CarModel car = CarMeshes::build(kind);
    ASSERT_FALSE(car.body.empty());
    ASSERT_FALSE(car.cabin.empty());
    ASSERT_FALSE(car.wheel.empty());
    expectConsistentNormals(car.body);
    expectConsistentNormals(car.cabin);
    expectConsistentNormals(car.wheel);
    const auto& w = car.wheelPositions;
    // Left and right mirror each other; the front axle is ahead of the rear one.
    EXPECT_FLOAT_EQ(w[kFrontLeft].x, -w[kFrontRight].x);
    EXPECT_FLOAT_EQ(w[kRearLeft].x, -w[kRearRight].x);
    EXPECT_LT(w[kFrontLeft].x, 0);
    EXPECT_GT(w[kFrontLeft].z, w[kRearLeft].z);
    // Each wheel centre sits exactly one radius above y = 0, so the rim just touches the ground
    // plane.
    for (const Vec3& p : w) EXPECT_FLOAT_EQ(p.y, car.wheelRadius);
    // The wheel mesh turns about its axle (x): its rim reaches the stated radius.
    float rim = 0;
    for (const MeshVertex& v : car.wheel.vertices) rim = std::max(rim, std::hypot(v.position.y, v.position.z));
    EXPECT_NEAR(rim, car.wheelRadius, 1e-3f);
    Vec3 lo, hi;
    car.wheel.bounds(lo, hi);
    EXPECT_LE(hi.x, car.wheelWidth * 0.5f + 0.03f);
    // With the check above, this bounds both ends of the axle: the wheel is symmetric in x, so
    // neither side can stick out more than 3 cm past half the stated width.
    EXPECT_NEAR(lo.x, -hi.x, 1e-5f);
    // The body stands off the ground and spans the wheelbase.
    car.body.bounds(lo, hi);
    EXPECT_GT(lo.y, 0.1f);
    EXPECT_GT(hi.z, w[kFrontLeft].z);
    EXPECT_LT(lo.z, w[kRearLeft].z);
    // lo and hi were refilled from the body a few lines up, so this is the middle of the body's
    // length, not the wheel's.
    EXPECT_NEAR(car.bodyCenter.z, (lo.z + hi.z) * 0.5f, 1e-4f);
  }
}

TEST(CarMeshes, PlayerCarsAreClearlyDifferent) {
  // Length, height and wheel size set the four apart: no two share all three.
  for (int i = 0; i < CarMeshes::kPlayerCarCount; ++i)
    for (int j = i + 1; j < CarMeshes::kPlayerCarCount; ++j) {
      CarModel a = CarMeshes::build(CarMeshes::playerCar(i)), b = CarMeshes::build(CarMeshes::playerCar(j));
      EXPECT_NE(a.kind, b.kind);
      float dLen = std::fabs(a.bodyHalfExtents.z - b.bodyHalfExtents.z);
      float dWheel = std::fabs(a.wheelRadius - b.wheelRadius);
      Vec3 alo, ahi, blo, bhi;
      a.cabin.bounds(alo, ahi);
      b.cabin.bounds(blo, bhi);
      float dRoof = std::fabs(ahi.y - bhi.y);
      // One clear difference is enough. Two cars may match in length and wheels as long as their
      // roofs, the top of the cabin mesh, lie more than 10 cm apart.
      EXPECT_GT(std::max({dLen, dWheel, dRoof}), 0.1f) << a.name << " vs " << b.name;
    }
}

TEST(CarMeshes, PlayerSlotsMapToTheFourBodies) {
  EXPECT_EQ(CarMeshes::playerCar(0), CarKind::Hatchback);
  EXPECT_EQ(CarMeshes::playerCar(1), CarKind::Muscle);
  EXPECT_EQ(CarMeshes::playerCar(2), CarKind::Buggy);
  EXPECT_EQ(CarMeshes::playerCar(3), CarKind::Truck);
  // Slots out of range fall back to the first car and do not wrap. Only -1 shows this, since
  // wrapping would give the Truck there, while 4 would wrap to the Hatchback anyway.
  EXPECT_EQ(CarMeshes::playerCar(-1), CarKind::Hatchback);
  EXPECT_EQ(CarMeshes::playerCar(4), CarKind::Hatchback);
}

TEST(TerrainMesh, FollowsTheHeightFunctionWithUpwardFaces) {
  TerrainSettings s;
  s.minX = -10;
  s.minZ = -20;
  s.sizeX = 20;
  s.sizeZ = 40;
  s.cellsX = 4;
  s.cellsZ = 8;
  // A tilted plane, so flat triangles can match it exactly. Its normal is (-0.1, 1, -0.05) scaled
  // to unit length, which gives y of about 0.994, well over the 0.9 asked for below.
  auto height = [](float x, float z) { return 0.1f * x + 0.05f * z; };
  Mesh m = TerrainMesh::build(s, height);
  // 32 cells of two triangles each make 192 vertices: corners are repeated for each triangle, not
  // shared through an index.
  EXPECT_EQ(m.vertices.size(), 4u * 8u * 2u * 3u);
  expectConsistentNormals(m);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(v.position.y, height(v.position.x, v.position.z), 1e-4f);
    EXPECT_GT(v.normal.y, 0.9f);
    EXPECT_GE(v.position.x, -10.0f - 1e-4f);
    EXPECT_LE(v.position.z, 20.0f + 1e-4f);
  }
}

TEST(TerrainMesh, EveryGridPointHasOneNormalAndColourAndTheTilesCoverTheMeshInOrder) {
  TerrainSettings s;
  s.minX = s.minZ = 0;
  s.sizeX = s.sizeZ = 70;
  s.cellsX = s.cellsZ = 7;
  // Seven cells do not divide evenly by three tiles, so the tiles cannot all be the same size and
  // the chunk checks below cover that case.
  s.tilesPerSide = 3;
  auto height = [](float x, float z) { return 4.0f * std::sin(x * 0.1f) + 0.05f * z * z * 0.1f; };
  Mesh m = TerrainMesh::build(s, height);
  // Smooth: wherever a grid point appears, in any triangle of any tile, it looks the same.
  std::map<std::pair<int, int>, const MeshVertex*> seen;
  for (const MeshVertex& v : m.vertices) {
    // Cells are 70 / 7 = 10 m wide, so grid points fall on whole metres and rounding gives every
    // copy of a point the same key.
    auto key = std::make_pair(static_cast<int>(std::lround(v.position.x)), static_cast<int>(std::lround(v.position.z)));
    // The map holds pointers into m.vertices, so the mesh must not be changed while they are in
    // use.
    auto [it, fresh] = seen.emplace(key, &v);
    if (fresh) continue;
    EXPECT_LT(Vec3::distance(it->second->normal, v.normal), 1e-6f);
    EXPECT_EQ(std::memcmp(it->second->rgba, v.rgba, 4), 0);
  }
  // Seven cells a side have eight grid points a side. More keys would mean vertices off the grid,
  // fewer would mean holes.
  EXPECT_EQ(seen.size(), 8u * 8u);
  // The normal leans away from the rise: where the ground climbs along +x it tips to -x.
  auto climbing = seen.at({0, 30});
  // At (0, 30) the ground climbs 0.4 per metre along x and 0.3 along z. The normal (-0.4, 1, -0.3)
  // has length 1.118, so its x is about -0.36 and the bound leaves room for slopes estimated from
  // neighbouring points.
  EXPECT_LT(climbing->normal.x, -0.2f);
  ASSERT_EQ(m.chunks.size(), 9u);
  uint32_t next = 0;
  for (const MeshChunk& c : m.chunks) {
    // Each chunk must start where the last one ended. Together with the total after the loop, this
    // proves no triangle is left out or drawn by two tiles.
    EXPECT_EQ(c.firstVertex, next);
    EXPECT_EQ(c.vertexCount % 3, 0u);
    next += c.vertexCount;
  }
  EXPECT_EQ(next, m.vertices.size());
}

TEST(TerrainMesh, DefaultPaintPutsRockOnSteepFaces) {
  Paint steep = TerrainMesh::defaultPaint({0, 5, 0}, Vec3{1, 0.5f, 0}.normalized());
  Paint flat = TerrainMesh::defaultPaint({0, 5, 0}, Vec3::up());
  // Either rock shade passes, so the test does not depend on which one the paint picks at this
  // spot.
  EXPECT_TRUE(steep.color == palette::kRock || steep.color == palette::kRockDark);
  EXPECT_FALSE(flat.color == palette::kRock || flat.color == palette::kRockDark);
  // Up the hills the grass dries out: yellower (more red against green) than in the valley.
  Paint valley = TerrainMesh::defaultPaint({10, 3, 10}, Vec3::up());
  Paint hill = TerrainMesh::defaultPaint({10, 45, 10}, Vec3::up());
  EXPECT_GT(hill.color.r / hill.color.g, valley.color.r / valley.color.g + 0.2f);
}

ClosedSpline squareLoop() {
  // The spline parameter counts points: 0 to 3 are these corners, and 4 is the first corner again.
  return ClosedSpline({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}});
}

TEST(ClosedSpline, PassesThroughItsPointsAndWraps) {
  ClosedSpline s = squareLoop();
  EXPECT_EQ(s.at(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(s.at(2), (Vec3{50, 0, 50}));
  // Continuous across the seam: just before 4 is just after 0.
  EXPECT_LT(Vec3::distance(s.at(3.999f), s.at(0.001f)), 0.2f);
  EXPECT_LT(Vec3::distance(s.at(4.0f), s.at(0.0f)), 1e-4f);
  // Negative parameters wrap as well, so -1 is the last corner.
  EXPECT_LT(Vec3::distance(s.at(-1.0f), s.at(3.0f)), 1e-4f);
  EXPECT_NEAR(s.tangent(0.5f).x, 1.0f, 0.05f);
}

TEST(ClosedSpline, DistanceIsZeroOnTheCurveAndGrowsOff_It) {
  ClosedSpline s = squareLoop();
  // Height is ignored: the point is 7 m above a corner and still counts as on the curve.
  EXPECT_NEAR(s.distanceXZ({50, 7, 0}), 0.0f, 1e-3f);
  EXPECT_NEAR(s.distanceXZ(s.at(1.37f)), 0.0f, 0.05f);
  EXPECT_GT(s.distanceXZ({25, 0, 25}), 15.0f);
  // A spline without points has no nearest point, so the distance is infinite instead of a zero
  // that would read as on the curve.
  EXPECT_TRUE(std::isinf(ClosedSpline({}).distanceXZ({0, 0, 0})));
}

bool paintedIn(const MeshVertex& v, const Color& c) {
  // Rounds the colour to a byte and allows one step either way, so the builder may round
  // differently. Alpha is not compared.
  auto near = [](uint8_t byte, float f) { return std::abs(static_cast<int>(byte) - static_cast<int>(f * 255.0f + 0.5f)) <= 1; };
  return near(v.rgba[0], c.r) && near(v.rgba[1], c.g) && near(v.rgba[2], c.b);
}

// Two 400 m straights joined by half circles of 60 m radius, a point every 20 m.
ClosedSpline stadiumLoop() {
  std::vector<Vec3> pts;
  // Stops at 380, because the half circle that follows starts at (400, 0, 0) itself. Each of the
  // four pieces leaves out its end point in this way, so no point is doubled, not even where the
  // loop closes.
  for (float x = 0; x < 400; x += 20) pts.push_back({x, 0, 0});
  for (int i = 0; i < 9; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 9;
    pts.push_back({400 + 60 * std::cos(a), 0, 60 + 60 * std::sin(a)});
  }
  for (float x = 400; x > 0; x -= 20) pts.push_back({x, 0, 120});
  for (int i = 0; i < 9; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 9;
    pts.push_back({60 * std::cos(a), 0, 60 + 60 * std::sin(a)});
  }
  return ClosedSpline(pts);
}

TEST(RoadMesh, KerbsLineTheBendsOnlyAndEdgeLinesRunAllRound) {
  const ClosedSpline loop = stadiumLoop();
  RoadSettings rs;
  rs.width = 12;
  rs.samplesPerSegment = 4;
  const Mesh m = RoadMesh::build(loop, rs);
  int kerbsInBends = 0, edgeLineOnStraight[2] = {0, 0};
  for (const MeshVertex& v : m.vertices) {
    // Looks only at the middle 240 m of each straight. The 80 m left out at either end keep the
    // joins, where the curve starts to bend, out of the check.
    const bool onStraight = v.position.x > 80 && v.position.x < 320;
    if (paintedIn(v, palette::kKerbRed) || paintedIn(v, palette::kKerbWhite)) {
      EXPECT_FALSE(onStraight) << "a kerb at x " << v.position.x << " on a straight";
      kerbsInBends += onStraight ? 0 : 1;
    }
    // The edge lines lie 5.4..5.7 m from the centre line, the centre dashes within 0.12 m.
    if (onStraight && paintedIn(v, palette::kLineWhite)) {
      // The straights run along z = 0 and z = 120, so z = 60 tells which one a vertex belongs to.
      const float off = std::fabs(v.position.z - (v.position.z > 60 ? 120.0f : 0.0f));
      if (off > 5.3f && off < 5.8f) edgeLineOnStraight[v.position.z > 60 ? 1 : 0] += 1;
    }
  }
  EXPECT_GT(kerbsInBends, 100);
  EXPECT_GT(edgeLineOnStraight[0], 100);
  EXPECT_GT(edgeLineOnStraight[1], 100);

  rs.kerbMinCurvature = 0;  // kerbs all round, straights too
  int kerbsOnStraight = 0;
  for (const MeshVertex& v : RoadMesh::build(loop, rs).vertices)
    if (v.position.x > 80 && v.position.x < 320 && paintedIn(v, palette::kKerbRed)) ++kerbsOnStraight;
  EXPECT_GT(kerbsOnStraight, 100);
}

TEST(RoadMesh, RibbonFacesUpAndStaysWithinItsWidth) {
  ClosedSpline s = squareLoop();
  RoadSettings rs;
  rs.width = 10;
  rs.kerbWidth = 1;
  Mesh m = RoadMesh::build(s, rs);
  ASSERT_FALSE(m.empty());
  expectConsistentNormals(m);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_GT(v.normal.y, 0.99f);
    // Half the width plus the kerb is 6 m here, and 0.3 m of slack is allowed on top.
    EXPECT_LE(s.distanceXZ(v.position, 64), rs.width * 0.5f + rs.kerbWidth + 0.3f);
    EXPECT_GT(v.position.y, 0.0f);
  }
  // Two points enclose no loop, so the builder returns an empty mesh.
  EXPECT_TRUE(RoadMesh::build(ClosedSpline({{0, 0, 0}, {1, 0, 0}})).empty());
}

// Distance along the ray to the nearest triangle of `m` it crosses (either side), and that
// triangle's index; false when it escapes.
bool nearestHit(const Mesh& m, const Vec3& o, const Vec3& d, float& tBest, size_t& hit) {
  tBest = 1e30f;
  for (size_t i = 0; i < m.triangleCount(); ++i) {
    const Vec3 &a = m.vertices[i * 3].position, &b = m.vertices[i * 3 + 1].position, &c = m.vertices[i * 3 + 2].position;
    const Vec3 e1 = b - a, e2 = c - a, p = d.cross(e2);
    const float det = e1.dot(p);
    // The ray runs parallel to the triangle, and dividing by det would blow up. The sign of det is
    // not tested, so back faces count as hits and the caller can report them.
    if (std::fabs(det) < 1e-9f) continue;
    const Vec3 s = o - a;
    const float u = s.dot(p) / det;
    // The slack lets a ray that meets the shared edge of two triangles hit at least one of them,
    // where rounding could otherwise let it slip between.
    if (u < -1e-5f || u > 1 + 1e-5f) continue;
    const Vec3 q = s.cross(e1);
    const float v = d.dot(q) / det;
    if (v < -1e-5f || u + v > 1 + 1e-5f) continue;
    const float t = e2.dot(q) / det;
    // Drops hits behind the origin or right at it. t is a distance in metres only because callers
    // pass a unit direction.
    if (t > 1e-4f && t < tBest) {
      tBest = t;
      hit = i;
    }
  }
  return tBest < 1e29f;
}

TEST(GarageMesh, TheRoomIsClosedFromAnywhereInside) {
  GarageSettings gs;
  Mesh room = GarageMesh::build(gs);
  expectConsistentNormals(room);
  // From points all over the room, every way one can look meets a face turned toward the
  // eye: no slit, no face seen from behind (culled, so see-through), nowhere to the sky.
  int rays = 0;
  for (float x : {-8.0f, 0.0f, 6.5f})
    for (float y : {0.4f, 3.0f, 5.6f})
      for (float z : {-8.5f, 0.5f, 8.5f}) {
        const Vec3 eye{x, y, z};
        for (int k = 0; k < 120; ++k) {
          // Directions spread evenly over the sphere.
          const float fy = 1 - 2 * (static_cast<float>(k) + 0.5f) / 120, r = std::sqrt(1 - fy * fy);
          const float phi = static_cast<float>(k) * 2.39996f;
          const Vec3 dir{r * std::cos(phi), fy, r * std::sin(phi)};
          float t = 0;
          size_t hit = 0;
          ASSERT_TRUE(nearestHit(room, eye, dir, t, hit)) << "escapes from " << x << "," << y << "," << z;
          // Facing the eye means the normal points against the ray. One vertex stands for the
          // whole triangle.
          EXPECT_LT(room.vertices[hit * 3].normal.dot(dir), 0.0f) << "sees a back face from " << x << "," << y << "," << z;
          ++rays;
        }
      }
  EXPECT_EQ(rays, 27 * 120);
  Mesh table = GarageMesh::turntable(3.0f);
  expectConsistentNormals(table);
  Vec3 lo, hi;
  table.bounds(lo, hi);
  EXPECT_NEAR(hi.y, 0.15f, 1e-4f);
  EXPECT_NEAR(hi.x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace g51

namespace g51 {
namespace {

TEST(MeshLibrary, SizedKindsFitTheirSize) {
  MeshLibrary lib(nullptr);
  for (const char* kind : {"box", "sphere", "cylinder", "ramp", "gate", "star"}) {
    MeshRenderer mr;
    mr.mesh = kind;
    // Three different sizes, so a kind that swaps two axes fails.
    mr.size = {2, 3, 4};
    Mesh m = lib.build(mr);
    ASSERT_FALSE(m.empty()) << kind;
    expectConsistentNormals(m);
    Vec3 lo, hi;
    m.bounds(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 2, 1e-3f) << kind;
    EXPECT_NEAR(hi.y - lo.y, 3, 1e-3f) << kind;
    EXPECT_NEAR(hi.z - lo.z, 4, 1e-3f) << kind;
  }
}

TEST(MeshLibrary, ModelKindsKeepTheirNaturalSize) {
  MeshLibrary lib(nullptr);
  MeshRenderer mr;
  mr.mesh = "car.truck.body";
  Mesh truck = lib.build(mr);
  CarModel model = CarMeshes::build(CarKind::Truck);
  EXPECT_EQ(truck.vertices.size(), model.body.vertices.size());
  // For a model, size is a factor and not a length in metres: 2 makes the truck twice as long, not
  // 2 m long.
  mr.size = {2, 2, 2};
  Vec3 lo, hi, lo2, hi2;
  lib.build(mr).bounds(lo2, hi2);
  model.body.bounds(lo, hi);
  EXPECT_NEAR(hi2.z - lo2.z, 2 * (hi.z - lo.z), 1e-3f);
  for (const char* kind : {"car.police.cabin", "car.buggy.wheel", "tree", "rock", "shadow", "garage",
                           "turntable", "terrain", "road", "wheel"}) {
    mr.mesh = kind;
    mr.size = Vec3::one();
    EXPECT_FALSE(lib.build(mr).empty()) << kind;
  }
  Color paint;
  EXPECT_TRUE(MeshLibrary::carPaint("car.muscle.body", paint));
  EXPECT_EQ(paint, CarMeshes::paintOf(CarKind::Muscle));
  EXPECT_FALSE(MeshLibrary::carPaint("car.muscle.wheel", paint));
  EXPECT_FALSE(MeshLibrary::carPaint("car.bus.body", paint));
}

TEST(MeshLibrary, UnknownKindsDrawAsBoxesAndRegisteredKindsWin) {
  MeshLibrary lib(nullptr);
  MeshRenderer mr;
  mr.mesh = "car.bus.body";
  // 36 vertices are a box: six faces of two triangles.
  EXPECT_EQ(lib.build(mr).vertices.size(), 36u);
  mr.mesh = "terrain";
  lib.registerKind("terrain", [](const MeshRenderer& m) {
    MeshBuilder b;
    b.triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {});
    // Checked inside the builder, which runs only when build is called below, so setting param
    // after registering is in time.
    EXPECT_EQ(m.param, "course.json");
    return b.take();
  });
  mr.param = "course.json";
  EXPECT_EQ(lib.build(mr).vertices.size(), 3u);
}

}  // namespace
}  // namespace g51

namespace g51 {
namespace {

TEST(RoadMesh, FollowsTheGroundWhenGivenOne) {
  RoadSettings rs;
  rs.lift = 0.1f;
  // The loop itself is flat at y = 0, so the height has to come from here. At (50, 0) the ground
  // is 1.0, and the road must lie between 1.1 and 1.14.
  rs.groundHeight = [](float x, float z) { return 0.02f * x - 0.01f * z; };
  Mesh m = RoadMesh::build(squareLoop(), rs);
  ASSERT_FALSE(m.empty());
  for (const MeshVertex& v : m.vertices) {
    float above = v.position.y - rs.groundHeight(v.position.x, v.position.z);
    EXPECT_GE(above, 0.1f - 1e-4f);
    EXPECT_LE(above, 0.1f + 0.04f + 1e-4f);  // kerbs sit a little higher
  }
}

}  // namespace
}  // namespace g51
