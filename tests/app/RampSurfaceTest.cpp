// A wheel's ray anywhere over a ramp of the shipped course meets its driving surface, on its
// edges too: along the sides, along the lip and the foot, and on the diagonal where its two
// top triangles meet. A ray slipping through an edge drops the wheel onto the ground below
// (or into the air) for a step, a jolt on every jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kAbove = 0.35f;  // m: the ray starts this far over the surface, as a wheel's top of travel
constexpr float kReach = 0.7f;   // m: about a wheel's travel and radius

TEST(RampSurface, AWheelRayMeetsEveryRampOnItsEdgesToo) {
  auto content = std::make_shared<GameContent>();
  const Course& course = content->course();
  ASSERT_FALSE(course.ramps.empty());
  CommandLine cl;
  cl.prefsPath = ":memory:";
  auto rt = createRuntime(cl, nullptr, content);
  rt->frame(kFrame);
  rt->scene().find("butts0")->getComponent<Button>()->click();
  rt->frame(kFrame);
  PhysicsWorld* world = rt->physicsWorld();
  ASSERT_NE(world, nullptr);
  // Across the width (-1 and 1 are the side edges) and along the length (0 the foot, 1 the
  // lip); the diagonal runs from (-1, 0) to (1, 1).
  const float across[] = {-1.0f, -0.999f, -0.5f, 0.0f, 0.5f, 0.999f, 1.0f};
  const float along[] = {0.0f, 0.001f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f};
  for (size_t r = 0; r < course.ramps.size(); ++r) {
    const CourseRamp& ramp = course.ramps[r];
    const SceneObject* rampObject = rt->scene().find("Ramp" + std::to_string(r));
    ASSERT_NE(rampObject, nullptr);
    const float yaw = ramp.yaw * kDegToRad;
    const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
    auto check = [&](float u, float t) {
      SCOPED_TRACE("ramp " + std::to_string(r) + " at " + std::to_string(u) + " across, " + std::to_string(t) +
                   " along");
      const Vec3 base = ramp.position + right * (u * ramp.width * 0.5f) + forward * (t * ramp.length);
      const float surface = ramp.position.y + t * ramp.height;
      // Where the terrain rises over the wedge's foot, the ground is met first.
      const float top = std::max(surface, course.terrain.heightAt(base.x, base.z));
      RaycastHit hit;
      ASSERT_TRUE(world->raycast({base.x, top + kAbove, base.z}, {0, -1, 0}, kReach, hit));
      EXPECT_NEAR(hit.distance, kAbove, 2e-3f);
      if (surface >= top) {
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(&hit.collider->object(), rampObject);
      }
    };
    // A ray exactly through one of the four outer corners misses (Bullet's triangle test, on
    // the old ray code too): a wheel there is a case of measure zero. A millimetre inside, it
    // meets the ramp.
    const float cornerIn = 0.001f / ramp.width, cornerUp = 0.001f / ramp.length;
    for (float u : across)
      for (float t : along) {
        if (std::fabs(u) < 1 || (t > 0 && t < 1)) check(u, t);
        else check(u * (1 - 2 * cornerIn), t > 0.5f ? t - cornerUp : t + cornerUp);
      }
    for (float t : along)
      if (t > 0 && t < 1) check(2 * t - 1, t);  // on the diagonal
  }
}

}  // namespace
}  // namespace g51
