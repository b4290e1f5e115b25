// Every car over every ramp of the shipped course, driven straight at it as a player would,
// at the course's cruising speed (45 mph), briskly (63 mph) and fast (76 mph): with the
// driving aids on no car ever tips past 60 degrees; with them off every car still comes down
// on its wheels. The ramps sit on straight, even stretches of road, so a straight run-in is
// what a player meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRunIn = 45;                              // m of road before the ramp's foot
constexpr float kApproachSpeeds[] = {20.0f, 28.0f, 34.0f};  // m/s
constexpr int kLandedFrames = 90;                         // 1.5 s on its wheels after the jump

struct Jump {
  float worstTilt = 0;  ///< deg, the most the car's up leaned away from the world's up
  float finalTilt = 0;  ///< deg, at the end
  bool flew = false;    ///< all four wheels left the ground on or past the ramp
  bool landed = false;  ///< and then it stood on three or four of them for 1.5 s
};

/// The game with one car driving, the aids as the player set them.
class RampRun {
 public:
  RampRun(int carIndex, bool aids, std::shared_ptr<GameContent> content) {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    rt_ = createRuntime(cl, nullptr, std::move(content));
    rt_->prefs().write(PrefKeys::BoughtCar, 3);
    rt_->prefs().write(PrefKeys::SelectedCar, carIndex);
    if (!aids) rt_->prefs().write("AidsOff", 1);
    rt_->frame(kFrame);
    rt_->scene().find("butts0")->getComponent<Button>()->click();
    rt_->frame(kFrame);
    car_ = rt_->scene().findWithTag("Player");
  }

  /// Puts the car on the road `kRunIn` before the ramp, heading up it at `speed`; holds that
  /// speed with the throttle key until the jump, then lets go and watches the landing.
  Jump over(const Course& course, const CourseRamp& ramp, float speed) {
    const float yaw = ramp.yaw * kDegToRad;
    const Vec3 along{std::sin(yaw), 0, std::cos(yaw)};
    Vec3 start = ramp.position - along * kRunIn;
    start.y = course.terrain.heightAt(start.x, start.z) + 0.3f;
    auto* body = car_->getComponent<RigidBody>();
    body->teleport(start, Quat::euler(0, ramp.yaw, 0));
    body->setVelocity(along * speed);
    body->setAngularVelocity({});
    auto* vc = car_->getComponent<VehicleController>();
    Jump j;
    int landedFrames = 0;
    for (int frame = 0; frame < 60 * 8 && landedFrames < kLandedFrames; ++frame) {
      holdThrottle(!j.flew && vc->forwardSpeed() < speed);
      rt_->frame(kFrame);
      const float tilt = std::acos(std::clamp(car_->up().y, -1.0f, 1.0f)) * kRadToDeg;
      j.worstTilt = std::max(j.worstTilt, tilt);
      j.finalTilt = tilt;
      if (vc->airborne() && (car_->position() - ramp.position).dot(along) > 0) j.flew = true;
      landedFrames = j.flew && vc->wheelsOnGround() >= 3 ? landedFrames + 1 : 0;
    }
    j.landed = landedFrames >= kLandedFrames;
    holdThrottle(false);
    return j;
  }

 private:
  void holdThrottle(bool on) {
    if (on == throttle_) return;
    if (on) rt_->input().queueKeyDown(Key::Up);
    else rt_->input().queueKeyUp(Key::Up);
    throttle_ = on;
  }

  std::unique_ptr<Runtime> rt_;
  SceneObject* car_ = nullptr;
  bool throttle_ = false;
};

std::string label(int car, float speed, size_t ramp) {
  return "car " + std::to_string(car) + ", " + std::to_string(static_cast<int>(speed)) + " m/s, ramp " +
         std::to_string(ramp);
}

TEST(RampLanding, WithTheAidsOnNoCarTipsPast60DegreesOnAnyRamp) {
  auto content = std::make_shared<GameContent>();
  const Course& course = content->course();
  ASSERT_FALSE(course.ramps.empty());
  for (int car = 0; car < 4; ++car)
    for (float speed : kApproachSpeeds) {
      RampRun run(car, true, content);
      for (size_t r = 0; r < course.ramps.size(); ++r) {
        SCOPED_TRACE(label(car, speed, r));
        const Jump j = run.over(course, course.ramps[r], speed);
        EXPECT_TRUE(j.flew) << "never left the ground: the run-in missed the ramp";
        EXPECT_LT(j.worstTilt, 60.0f);
        EXPECT_TRUE(j.landed);
      }
    }
}

TEST(RampLanding, WithTheAidsOffEveryCarLandsOnItsWheels) {
  auto content = std::make_shared<GameContent>();
  const Course& course = content->course();
  for (int car = 0; car < 4; ++car)
    for (float speed : kApproachSpeeds) {
      RampRun run(car, false, content);
      for (size_t r = 0; r < course.ramps.size(); ++r) {
        SCOPED_TRACE(label(car, speed, r));
        const Jump j = run.over(course, course.ramps[r], speed);
        EXPECT_TRUE(j.flew) << "never left the ground: the run-in missed the ramp";
        EXPECT_TRUE(j.landed) << "worst tilt " << j.worstTilt << " deg, " << j.finalTilt << " deg at the end";
        EXPECT_LT(j.finalTilt, 30.0f);
      }
    }
}

}  // namespace
}  // namespace g51
