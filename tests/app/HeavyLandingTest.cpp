// Heavy landings on the shipped course: whatever a car falls from, its chassis stays out of
// the ground. (A muscle car once sank into the road after a jump at 85 mph, stuck at 0 MPH
// with only its roof above the road; on that course the same happened to every car dropped
// 15-20 m onto the road: the springs' load was capped, the chassis box hit the thin ground
// at speed, and once its centre was under the surface the ground pushed it further down.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "game/drive/CourseGuard.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "tests/app/FreeDrive.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<Runtime> driveWith(int car) { return test::startFreeDrive(car, nullptr, kFrame); }

struct Depths {
  float corner = -1e9f;  ///< m, the deepest the chassis box's lowest corner went under the ground
  float centre = -1e9f;  ///< m, the same for the box's centre
};

// How far under the ground beneath it the chassis (the car's first box) is, at its four
// bottom corners and at its centre: the ground found as the guard finds it, by a ray from
// above onto the static colliders.
void measure(const SceneObject& car, const CourseGuard& guard, Depths& d) {
  const auto* body = car.getComponent<RigidBody>();
  const auto* box = car.getComponent<BoxCollider>();
  const Quat r = car.rotation();
  auto depth = [&](const Vec3& local) {
    const Vec3 p = car.position() + r * local;
    auto ground = guard.groundUnder(p.x, p.z, body);
    return ground ? ground->y - p.y : -1e9f;
  };
  d.centre = std::max(d.centre, depth(box->center));
  for (int k = 0; k < 4; ++k) {
    const Vec3 half = box->size * 0.5f;
    d.corner = std::max(d.corner, depth(box->center + Vec3{k & 1 ? half.x : -half.x, -half.y, k & 2 ? half.z : -half.z}));
  }
}

// Every playable car, level and with the throttle held, let go 15-20 m above the road at a
// standstill, at 45 mph and at 85 mph, at three places along the road: landing, its chassis
// never goes more than 0.1 m into the ground (the bump stops hold it up on its wheels), and
// over the 5 s its centre is never under it. (Driving on, a nose may touch a bank, as it may.)
TEST(HeavyLanding, NoCarsChassisGoesIntoTheGroundAfterAFall) {
  struct Drop {
    float height, speed;  ///< m above the road, m/s forward
  };
  const Drop drops[] = {{20, 0}, {15, 20}, {15, 38}, {20, 38}};
  for (int car = 0; car < 4; ++car)
    for (const Drop& drop : drops)
      for (size_t spot : {10u, 200u, 400u}) {
        SCOPED_TRACE("car " + std::to_string(car) + " from " + std::to_string(static_cast<int>(drop.height)) + " m at " +
                     std::to_string(static_cast<int>(drop.speed)) + " m/s, road point " + std::to_string(spot));
        auto rt = driveWith(car);
        SceneObject* player = rt->scene().findWithTag("Player");
        const auto* guard = rt->scene().findComponent<CourseGuard>();
        ASSERT_TRUE(player && guard && guard->roadPoints.size() > 2);
        const size_t n = guard->roadPoints.size();
        auto* body = player->getComponent<RigidBody>();
        const auto* vc = player->getComponent<VehicleController>();
        const Vec3 at = guard->roadPoints[spot % n], next = guard->roadPoints[(spot + 1) % n];
        Vec3 along = next - at;
        along.y = 0;
        along = along.normalized();
        auto road = guard->groundUnder(at.x, at.z, body);
        ASSERT_TRUE(road);
        body->teleport(*road + Vec3{0, drop.height, 0}, Quat::lookRotation(along, Vec3::up()));
        body->setVelocity(along * drop.speed);
        rt->input().queueKeyDown(Key::Up);
        // The landing: from the drop to half a second after the first wheel touched; then
        // the rest of the 5 s, driving on.
        Depths landing, after;
        int touchedAt = -1;
        for (int frame = 0; frame < 300; ++frame) {
          rt->frame(kFrame);
          if (touchedAt < 0 && vc->wheelsOnGround() > 0) touchedAt = frame;
          measure(*player, *guard, touchedAt < 0 || frame < touchedAt + 30 ? landing : after);
        }
        ASSERT_GE(touchedAt, 0) << "never landed";
        EXPECT_LT(landing.corner, 0.1f) << "the chassis hit the ground";
        EXPECT_LT(std::max(landing.centre, after.centre), 0.0f) << "the chassis sank into the ground";
      }
}

}  // namespace
}  // namespace g51
