// The road map answers from a grid of cells; each answer must be the one a look at every
// segment of the loop gives, at the road's edges, in the cells' corners and off the map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/scenes/RoadOnGrass.h"

namespace g51 {
namespace {

constexpr float kGrass = 0.55f;

// Every segment of the loop, nearest first or not: the answer without any grid.
float everySegment(const std::vector<Vec2>& loop, float halfWidth, const Vec3& p) {
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % n];
    const float dx = b.x - a.x, dz = b.y - a.y;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.y) * dz) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float ex = a.x + dx * t - p.x, ez = a.y + dz * t - p.z;
    if (ex * ex + ez * ez <= halfWidth * halfWidth) return 1.0f;
  }
  return kGrass;
}

struct LoopCase {
  const char* name;
  std::vector<Vec2> loop;
  float halfWidth;
};

TEST(RoadOnGrass, AnswersAsEverySegmentWouldAcrossTheWholeMap) {
  const std::vector<LoopCase> cases = {
      // segments far longer than a cell, one of them diagonal, one of no length
      {"long and diagonal", {{0, 0}, {200, 0}, {200, 0}, {260, 90}, {-40, 150}}, 6.5f},
      // a tight loop whose segments share cells, wider than a cell
      {"tight and wide", {{0, 0}, {3, 1}, {5, 6}, {1, 9}, {-4, 4}}, 20.0f},
      {"one point", {{10, -10}}, 3.0f},
      {"far from the origin", {{-5000, 7000}, {-4700, 7100}, {-4800, 6800}}, 6.5f},
      // a point that is not a number spoils its two segments, not the rest of the loop
      {"a broken point", {{0, 0}, {100, 0}, {100, 80}, {std::nanf(""), 40}, {0, 80}}, 6.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadOnGrass map(c.loop, c.halfWidth, kGrass);
    float minX = c.loop[0].x, maxX = minX, minZ = c.loop[0].y, maxZ = minZ;
    for (const Vec2& p : c.loop) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
    }
    // A lattice not aligned with the cells, reaching well past the road on every side.
    const float pad = c.halfWidth + 40, step = 0.37f;
    int road = 0, grass = 0;
    for (float z = minZ - pad; z <= maxZ + pad; z += step)
      for (float x = minX - pad; x <= maxX + pad; x += step) {
        const Vec3 p{x, 3.0f, z};
        const float want = everySegment(c.loop, c.halfWidth, p);
        ASSERT_EQ(map(p), want) << x << ", " << z;
        (want == 1.0f ? road : grass)++;
      }
    EXPECT_GT(road, 0);
    EXPECT_GT(grass, 0);
  }
}

TEST(RoadOnGrass, TheRoadsEdgeIsWhereTheHalfWidthEnds) {
  const RoadOnGrass map({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 6.0f, kGrass);
  EXPECT_EQ(map({50, 0, 5.99f}), 1.0f);
  EXPECT_EQ(map({50, 0, 6.01f}), kGrass);
  EXPECT_EQ(map({50, 0, -6.01f}), kGrass);
  EXPECT_EQ(map({-4.2f, 0, -4.2f}), 1.0f);  // round the corner, 5.94 m from it
  EXPECT_EQ(map({-4.3f, 0, -4.3f}), kGrass);
}

TEST(RoadOnGrass, NoRoadOrNoNumberMeansGrass) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const RoadOnGrass map({{0, 0}, {100, 0}}, 6.0f, kGrass);
  EXPECT_EQ(map({nan, 0, 0}), kGrass);
  EXPECT_EQ(map({0, 0, nan}), kGrass);
  EXPECT_EQ(map({inf, 0, 0}), kGrass);
  EXPECT_EQ(map({-inf, 0, -inf}), kGrass);
  EXPECT_EQ(RoadOnGrass({}, 6.0f, kGrass)({0, 0, 0}), kGrass);
  EXPECT_EQ(RoadOnGrass({{0, 0}, {nan, 5}}, 6.0f, kGrass)({0, 0, 0}), kGrass);
  EXPECT_EQ(RoadOnGrass({{0, 0}, {100, 0}}, nan, kGrass)({0, 0, 0}), kGrass);
}

}  // namespace
}  // namespace g51
