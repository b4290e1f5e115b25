#include <gtest/gtest.h>

#include "platform/render/Frustum.h"
#include "platform/render/ShadowMap.h"

namespace g51 {
namespace {

TEST(Frustum, KeepsWhatCanReachTheScreenAndDropsTheRest) {
  // A camera at the origin looking along +z, 60 degrees high, 16:9, 0.5 to 100 m.
  const Frustum f(Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100) * Mat4::view({}, Quat::identity()));
  struct Case {
    Vec3 centre;
    float radius;
    bool kept;
  } cases[] = {
      {{0, 0, 10}, 1, true},      // straight ahead
      {{0, 0, -10}, 1, false},    // behind
      {{0, 0, -1.2f}, 1, false},  // just behind the near plane
      {{0, 0, -0.2f}, 1, true},   // reaching through the near plane
      {{0, 0, 105}, 4, false},    // beyond the far plane
      {{0, 0, 103}, 4, true},     // touching it
      {{0, 10, 10}, 1, false},    // above the top edge (tan 30 * 10 = 5.8 m)
      {{0, 10, 10}, 4, true},     // big enough to poke in
      {{-20, 0, 10}, 1, false},   // far left (half width 10.3 m at 10 m)
      {{11, 0, 10}, 1, true},     // its edge inside on the right
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.kept)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(ShadowMapMatrix, MapsTheBoxAroundTheFocusAndPutsTheSunSideNearer) {
  const Vec3 sun = Vec3{-0.4f, -0.8f, 0.45f}.normalized();
  const Vec3 focus{12, 3, -40};
  const Mat4 m = ShadowMap::lightViewProj(sun, focus, 30, 100, 1024);
  const Vec3 c = m.transformPoint(focus);
  const float texel = 2.0f / 1024.0f;  // in clip units
  EXPECT_NEAR(c.x, 0, texel);
  EXPECT_NEAR(c.y, 0, texel);
  EXPECT_NEAR(c.z, 0, 1e-4f);
  // A point toward the sun has the smaller depth (GL keeps the smaller one).
  EXPECT_LT(m.transformPoint(focus - sun * 20).z, m.transformPoint(focus + sun * 20).z);
  // Across the light, 30 m is the box's edge; along it, 100 m is.
  const Vec3 across = Vec3::up().cross(sun).normalized();
  EXPECT_NEAR(m.transformPoint(focus + across * 30).x - c.x, 1, 1e-4f);
  EXPECT_NEAR(m.transformPoint(focus + sun * 100).z, 1, 1e-4f);
}

TEST(ShadowMapMatrix, MovesOnlyInWholeTexels) {
  const Vec3 sun = Vec3{-0.4f, -0.8f, 0.45f}.normalized();
  const Vec3 across = Vec3::up().cross(sun).normalized();
  const float texelM = 2.0f * 30 / 1024;
  const Vec3 focus{3, 0, 7};
  const Mat4 a = ShadowMap::lightViewProj(sun, focus, 30, 100, 1024);
  // A move of a fifth of a texel leaves the map where it was, so edges do not crawl...
  const Mat4 b = ShadowMap::lightViewProj(sun, focus + across * (texelM * 0.2f), 30, 100, 1024);
  const Vec3 p{5, 1, 9};
  EXPECT_NEAR(a.transformPoint(p).x, b.transformPoint(p).x, 1e-6f);
  // ...and any move shifts a world point by a whole number of texels.
  for (float move : {0.37f, 1.9f, 7.3f}) {
    const Mat4 c = ShadowMap::lightViewProj(sun, focus + across * move, 30, 100, 1024);
    const float shiftTexels = (a.transformPoint(p).x - c.transformPoint(p).x) * 1024 / 2;
    EXPECT_NEAR(shiftTexels, std::round(shiftTexels), 1e-2f) << move;
    EXPECT_NEAR(shiftTexels, move / texelM, 1.0f) << move;
  }
}

}  // namespace
}  // namespace g51
