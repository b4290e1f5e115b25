// A chase car against each of the four cars on the shipped course, in the app's own runtime:
// the player's car is driven along the road by a scripted driver through the game pad, as a
// player would, and SEND CHASER is pressed during the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

// Drives the player's car round the road loop through the game pad: aims at the road a
// little ahead and holds a wanted speed that drops where the road bends.
class RoadFollower {
 public:
  RoadFollower(Runtime& rt, const Course& course) : rt_(rt), road_(course.road.points) {}

  static constexpr float kFlatOut = 1000;
  float straightSpeed = kFlatOut;  ///< m/s wanted where the road runs straight
  float bendSpeed = 16;        ///< m/s wanted where it turns sharply

  void drive(SceneObject& car) {
    auto* vc = car.getComponent<VehicleController>();
    const Vec3 p = car.position();
    if (!started_) {
      next_ = nearest(p);
      started_ = true;
    }
    const float v = vc->forwardSpeed();
    const float look = 10 + 0.4f * std::max(v, 0.0f);
    for (size_t guard = 0; guard < road_.size(); ++guard) {
      if (flat(road_[next_] - p) > look) break;
      next_ = (next_ + 1) % road_.size();
    }
    Vec3 aim = car.inverseTransformPoint(road_[next_]);
    const float steer = clampf(std::atan2(aim.x, aim.z) / 0.5f, -1, 1);
    // How far the road turns over the next 40 m or so: the turn sets the speed.
    const size_t far = (next_ + 4) % road_.size();
    Vec3 a = road_[next_] - p, b = road_[far] - road_[next_];
    float turn = std::acos(clampf(Vec3{a.x, 0, a.z}.normalized().dot(Vec3{b.x, 0, b.z}.normalized()), -1, 1));
    float bendShare = clamp01((turn - 0.15f) / 0.4f);
    float wanted = straightSpeed + (bendSpeed - straightSpeed) * bendShare;
    // Flat out: the throttle down wherever the road runs straight, the bends taken faster.
    if (straightSpeed >= kFlatOut) wanted = bendShare > 0 ? bendSpeed + (1 - bendShare) * 25 : kFlatOut;
    float throttle = clamp01((wanted - v) / 3);
    float brake = v > wanted + 3 ? clamp01((v - wanted - 3) / 5) : 0;
    GamepadState pad;
    pad.connected = true;
    pad.axes[GamepadState::RightTrigger] = throttle;
    pad.axes[GamepadState::LeftTrigger] = brake;
    constexpr float kDead = 0.15f;  // the panel ignores the stick's first 15 % and stretches the rest
    pad.axes[GamepadState::LeftX] = steer == 0 ? 0 : std::copysign(kDead + (1 - kDead) * std::fabs(steer), steer);
    rt_.input().setGamepad(pad);
  }

 private:
  static float flat(const Vec3& d) { return std::hypot(d.x, d.z); }
  size_t nearest(const Vec3& p) const {
    size_t best = 0;
    for (size_t i = 1; i < road_.size(); ++i)
      if (flat(road_[i] - p) < flat(road_[best] - p)) best = i;
    return best;
  }
  Runtime& rt_;
  const std::vector<Vec3>& road_;
  size_t next_ = 0;
  bool started_ = false;
};

std::unique_ptr<Runtime> driveWith(int car, std::shared_ptr<GameContent> content) {
  return test::startFreeDrive(car, std::move(content), kFrame);
}

// A chaser is "caught up" within 12 m, nose to tail: two and a half of its own lengths, where
// it fills the mirror and rams within a second or two; closer than that it is no faster than
// the player, so it is not asked for.
constexpr float kCatchingDistance = 12;

// Where a sent chaser is, second by second, while the player drives on at a steady pace.
struct Chase {
  float start = 0;       ///< m at the send
  float caughtAt = -1;   ///< s after the send it first came within kCatchingDistance; -1: never
};

Chase sendAfter(int car, const char* button, float cruise, float seconds) {
  auto content = std::make_shared<GameContent>();
  auto rt = driveWith(car, content);
  const Course& course = content->course();
  SceneObject* player = rt->scene().findWithTag("Player");
  EXPECT_NE(player, nullptr);
  Chase chase;
  if (!player) return chase;
  RoadFollower driver(*rt, course);
  driver.straightSpeed = cruise;
  for (int f = 0; f < 10 * 60; ++f) {  // 10 s into the drive
    driver.drive(*player);
    rt->frame(kFrame);
  }
  rt->scene().find(button, true)->getComponent<Button>()->click();
  rt->frame(kFrame);
  SceneObject* chaser = rt->scene().findWithTag("Chaser");
  EXPECT_NE(chaser, nullptr);
  if (!chaser) return chase;
  chase.start = Vec3::distance(player->position(), chaser->position());
  for (int f = 1; f <= static_cast<int>(seconds * 60) && chase.caughtAt < 0; ++f) {
    driver.drive(*player);
    rt->frame(kFrame);
    if (Vec3::distance(player->position(), chaser->position()) < kCatchingDistance) chase.caughtAt = f / 60.0f;
  }
  return chase;
}

const char* const kCarNames[] = {"hatchback", "muscle car", "buggy", "truck"};

// Driven at an ordinary pace (26 m/s on the straights, slowing for the bends), every car has
// either chase car on its tail within 30 s of sending it.
TEST(ChaseCatchUp, EveryCarDrivenNormallyIsCaughtWithin30Seconds) {
  for (int car = 0; car < 4; ++car)
    for (const char* button : {"ChaseButt", "ChaseDamageButt"}) {
      SCOPED_TRACE(std::string(kCarNames[car]) + ", " + button);
      const Chase c = sendAfter(car, button, 26, 30);
      EXPECT_GT(c.start, kCatchingDistance);
      EXPECT_GE(c.caughtAt, 0) << "not caught within 30 s";
    }
}

// Driven flat out along the road, every car keeps the chaser off for a while: the catch-up is
// bounded and close behind the chaser is no faster than the player.
TEST(ChaseCatchUp, AWellDrivenEscapeKeepsTheChaserOffForAWhile) {
  constexpr float kKeptOff = 12;  // s
  for (int car = 0; car < 4; ++car)
    for (const char* button : {"ChaseButt", "ChaseDamageButt"}) {
      SCOPED_TRACE(std::string(kCarNames[car]) + ", " + button);
      const Chase c = sendAfter(car, button, RoadFollower::kFlatOut, kKeptOff);
      EXPECT_LT(c.caughtAt, 0) << "caught after " << c.caughtAt << " s";
    }
}

}  // namespace
}  // namespace g51
