/*
 * Checks rotations, stepping between points and random ranges against small known results. Vectors
 * are compared within a tolerance, because building and applying a rotation rounds, while the
 * random sequences must match exactly.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/math/Random.h"

using namespace g51;

static void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {{{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
               {{-10, 0, 0}, {350, 0, 0}},   {{0, 0, -45}, {0, 0, 315}}, {{0, 720, 0}, {0, 0, 0}}};
  for (auto& c : cases) {
    Vec3 e = Quat::euler(c.in).eulerAngles();
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      // The upper end is excluded: a full turn has to read as 0, as the 720 degree case expects.
      EXPECT_LT(v, 360.0f);
    }
    expectNear(e, c.out, 0.01f);
  }
}

TEST(Quat, YawTurnsForwardTowardRightAndLookRotationFacesTheTarget) {
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expectNear(Quat::euler(-90, 0, 0) * Vec3::forward(), Vec3::up());  // negative pitch looks up
  Vec3 dir = Vec3{3, 1, -2}.normalized();
  Quat q = Quat::lookRotation(dir, Vec3::up());
  expectNear(q.forward(), dir);
  // Facing the target is not enough, since a roll could leave the view upside down.
  EXPECT_GT(q.up().y, 0.0f);
  expectNear(Quat::lookRotation(Vec3::up()).forward(), Vec3::up());  // forward parallel to up still works
}

TEST(Vec, MoveTowardsNeverOvershoots) {
  expectNear(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  expectNear(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
}

TEST(Random, SameSeedSameSequenceAndBoundsInclusive) {
  Random a(7), b(7);
  // Both start inside the range, so they reach its ends only through the numbers drawn.
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float x = a.range(-2.0f, 2.0f);
    EXPECT_EQ(x, b.range(-2.0f, 2.0f));
    ASSERT_GE(x, -2.0f);
    ASSERT_LE(x, 2.0f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_LT(lo, -1.99f);
  EXPECT_GT(hi, 1.99f);
  // A range of no width has to return its single value.
  EXPECT_EQ(Random(1).range(5, 5), 5.0f);
}
