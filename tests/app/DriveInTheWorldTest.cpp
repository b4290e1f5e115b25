// The drive as a player meets it, on the shipped course in the app's own runtime: wherever a
// car is driven it stays in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "tests/app/FreeDrive.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kMph = 2.23694f;

/// The game built from `content`, with `car` driving.
std::unique_ptr<Runtime> driveWith(int car, std::shared_ptr<GameContent> content) {
  return test::startFreeDrive(car, std::move(content), kFrame);
}

// Full throttle from the spawn without steering, a minute long: the fence stops every car,
// none leaves the terrain or falls below it, and none reaches a speed it should not. (The truck
// once climbed the fence nose up, pressed onto it by its downforce, on ARM64's rounding.)
TEST(DriveInTheWorld, TheStraightAheadDriveOfEveryCarStaysInTheWorldAndUnder160Mph) {
  for (int car = 0; car < 4; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto content = std::make_shared<GameContent>();
    auto rt = driveWith(car, content);
    const Course& course = content->course();
    SceneObject* player = rt->scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* vc = player->getComponent<VehicleController>();
    rt->input().queueKeyDown(Key::Up);
    float fastest = 0, lowestAboveGround = 1e9f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      rt->frame(kFrame);
      const Vec3 p = player->position();
      // The car's origin lies on its wheels' ground plane: crashed into the wall nose first, it
      // can stand a hand's width past the fence line with the car still this side of the wall.
      // So the test is on the point 1 m nearer the course's centre, which the fence rings.
      const float fromCentre = std::hypot(p.x, p.z), nearer = std::max(0.0f, fromCentre - 1) / fromCentre;
      ASSERT_TRUE(course.inBounds(p.x * nearer, p.z * nearer))
          << "through the fence at " << p.x << ", " << p.z << " after " << frame;
      lowestAboveGround = std::min(lowestAboveGround, p.y - course.terrain.heightAt(p.x, p.z));
      fastest = std::max(fastest, std::fabs(vc->speed()) * kMph);
    }
    EXPECT_LT(fastest, 160.0f);
    EXPECT_GT(lowestAboveGround, -1.0f) << "the car went into the ground";
  }
}

}  // namespace
}  // namespace g51
