/*
 * Checks the triangles ImageFill produces for a partly filled image, in a unit square with y up.
 * triangles() writes a flat list of points, three to a triangle, and the tests judge it by total
 * area and by where the points lie, not by the exact split into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ImageFill.h"

namespace g51 {
namespace {

// Sums half the absolute cross product of two edges, so winding does not matter; overlapping
// triangles would count twice, and an empty list gives 0.
float area(const std::vector<Vec2>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

struct FillCase {
  FillMethod method;
  float amount;
  int origin;
  bool clockwise;
  float expectedArea;
};

TEST(ImageFill, CoveredAreaMatchesTheAmount) {
  // Radial sweeps cover the amount exactly when they end on a corner or edge midpoint;
  // 1/16 ends on an edge: a triangle of half-width tan(22.5 deg) / 2.
  const float sixteenth = 0.5f * 0.5f * 0.5f * std::tan(22.5f * kDegToRad);
  // Expected areas are fractions of the unit square. None ignores the amount, and amounts outside
  // 0 to 1 are clamped: 1.7 fills everything, -0.5 nothing. The 1/16 sweep covers about 0.052, not
  // 0.0625, as it ends short of a corner.
  const FillCase cases[] = {
      {FillMethod::None, 0.3f, 0, true, 1.0f},
      {FillMethod::Horizontal, 0.3f, 0, true, 0.3f},
      {FillMethod::Horizontal, 0.3f, 1, true, 0.3f},
      {FillMethod::Vertical, 0.75f, 0, true, 0.75f},
      {FillMethod::Horizontal, 1.7f, 0, true, 1.0f},
      {FillMethod::Horizontal, -0.5f, 0, true, 0.0f},
      {FillMethod::Radial360, 1.0f, 0, true, 1.0f},
      {FillMethod::Radial360, 0.5f, 2, false, 0.5f},
      {FillMethod::Radial360, 0.25f, 1, true, 0.25f},
      {FillMethod::Radial360, 0.125f, 0, true, 0.125f},
      {FillMethod::Radial360, 0.875f, 3, false, 0.875f},
      {FillMethod::Radial360, 0.0625f, 0, true, sixteenth},
      {FillMethod::Radial360, 0.0f, 0, true, 0.0f},
  };
  for (const FillCase& c : cases) {
    ImageFill f{c.method, c.amount, c.origin, c.clockwise};
    std::vector<Vec2> tris;
    f.triangles(tris);
    EXPECT_NEAR(area(tris), c.expectedArea, 1e-4f)
        << "method " << static_cast<int>(c.method) << " amount " << c.amount << " origin " << c.origin;
    // Area alone would not notice a shape of the right size in the wrong place, so the points must
    // also stay in the square.
    for (const Vec2& p : tris) {
      EXPECT_GE(p.x, -1e-5f);
      EXPECT_LE(p.x, 1 + 1e-5f);
      EXPECT_GE(p.y, -1e-5f);
      EXPECT_LE(p.y, 1 + 1e-5f);
    }
  }
}

TEST(ImageFill, LinearFillsGrowFromTheirOrigin) {
  std::vector<Vec2> right;
  // Origin 1 fills from the far end, so a quarter covers x from 0.75 to 1.
  ImageFill{FillMethod::Horizontal, 0.25f, 1, true}.triangles(right);
  for (const Vec2& p : right) EXPECT_GE(p.x, 0.75f - 1e-5f);
  std::vector<Vec2> top;
  ImageFill{FillMethod::Vertical, 0.25f, 1, true}.triangles(top);
  for (const Vec2& p : top) EXPECT_GE(p.y, 0.75f - 1e-5f);
}

TEST(ImageFill, RadialSweepTurnsTheWayItSays) {
  // A quarter from the bottom: clockwise on screen heads to the left half, the other
  // way to the right half.
  for (bool clockwise : {true, false}) {
    std::vector<Vec2> tris;
    ImageFill{FillMethod::Radial360, 0.25f, 0, clockwise}.triangles(tris);
    for (const Vec2& p : tris) {
      if (clockwise) EXPECT_LE(p.x, 0.5f + 1e-5f);
      else EXPECT_GE(p.x, 0.5f - 1e-5f);
      // Either way, a quarter turn from the bottom ends level with the centre, so y stays within
      // the lower half.
      EXPECT_LE(p.y, 0.5f + 1e-5f);
    }
  }
}

}  // namespace
}  // namespace g51
