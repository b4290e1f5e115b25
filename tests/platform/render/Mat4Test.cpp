#include <gtest/gtest.h>

#include "platform/render/Mat4.h"

namespace g51 {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
  Quat q = Quat::euler(10, 70, -20);
  Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 3, 4});
  Vec3 p{0.5f, -1, 2};
  expectNear(m.transformPoint(p), q * Vec3::mul(p, {2, 3, 4}) + Vec3{1, 2, 3});
  expectNear(m.transformDirection({1, 0, 0}), q * Vec3{2, 0, 0});
}

TEST(Mat4, ViewPutsWhatTheCameraFacesInFrontOfGlEyeSpace) {
  Quat q = Quat::euler(20, 135, 0);
  Vec3 eye{4, 5, -6};
  Mat4 v = Mat4::view(eye, q);
  // GL looks down -z: a point ahead of the camera has negative eye z, its right is +x.
  expectNear(v.transformPoint(eye + q.forward() * 10), {0, 0, -10});
  expectNear(v.transformPoint(eye + q.right() * 2), {2, 0, 0});
  expectNear(v.transformPoint(eye + q.up() * 3), {0, 3, 0});
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheClipRange) {
  Mat4 p = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
  auto ndcZ = [&](float eyeZ) {
    float z = p.at(2, 2) * eyeZ + p.at(2, 3);
    float w = p.at(3, 2) * eyeZ + p.at(3, 3);
    return z / w;
  };
  EXPECT_NEAR(ndcZ(-0.5f), -1.0f, 1e-4f);
  EXPECT_NEAR(ndcZ(-100.0f), 1.0f, 1e-4f);
  // The top of the view at distance d is d * tan(30 deg): it lands on y = 1.
  float d = 10, y = d * std::tan(30 * kDegToRad);
  EXPECT_NEAR(p.at(1, 1) * y / d, 1.0f, 1e-4f);
}

TEST(Mat4, ProductComposes) {
  Mat4 a = Mat4::trs({1, 0, 0}, Quat::euler(0, 90, 0));
  Mat4 b = Mat4::trs({0, 0, 2}, Quat::identity(), {2, 2, 2});
  Vec3 p{1, 1, 1};
  expectNear((a * b).transformPoint(p), a.transformPoint(b.transformPoint(p)));
}

}  // namespace
}  // namespace g51
