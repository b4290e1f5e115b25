// A ramp jump as the player sees it, in a real window: the hatchback driven up the shipped
// course's first ramp at the course's brisk speed, its last frame drawn by the game's own
// renderer (only that one: the drive needs no picture, and an emulated build's software
// renderer would spend minutes on every frame of it). After it comes down, the landing puff
// must stay on screen for a moment: 0.4 s after touch-down, the same frame drawn with the
// puff's system switched off must differ. (Dust left where the wheels threw it fell behind
// the chase camera within a quarter second.) Needs a display (run under Xvfb); without one
// it skips. With G51_TEST_PICTURES set to a folder, the two pictures are written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/CourseMeshes.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "game/drive/DriveEffects.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Screenshot.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRunIn = 45;     // m of road before the ramp's foot
constexpr float kSpeed = 28;     // m/s up the ramp
constexpr int kAfterLanding = 24;  // frames after the wheels touch down: 0.4 s, the puff still in view

struct Landing {
  RgbaImage picture;
  bool flew = false, landed = false;
  float airTime = 0;  ///< s of the flight
  size_t puffs = 0;   ///< live particles of the landing system in the picture's frame
};

/// Drives the jump and returns the picture `kAfterLanding` frames after touch-down; with
/// `puff` false the landing system is switched off before the drive.
Landing jump(bool puff) {
  auto content = std::make_shared<GameContent>();
  std::string error;
  auto cl = CommandLine::parse({"--prefs", ":memory:", "--no-vsync", "--size", "1280x720"}, error);
  EXPECT_TRUE(cl) << error;
  auto rt = createRuntime(*cl, nullptr, content);
  rt->prefs().write(PrefKeys::SelectedCar, 0);
  SdlAppSettings s;
  s.window.vsync = false;
  s.pauseOnFocusLoss = false;
  SdlApp app(*rt, s);
  CourseMeshes::registerKinds(app.renderer().meshes(), content->loadedCourse());
  app.stepFrame(kFrame);
  rt->scene().find("butts0")->getComponent<Button>()->click();
  app.stepFrame(kFrame);
  Landing out;
  SceneObject* car = rt->scene().findWithTag("Player");
  EXPECT_NE(car, nullptr);
  if (!car) return out;
  SceneObject* landing = rt->scene().find(DriveEffects::kLanding);
  EXPECT_NE(landing, nullptr);
  if (!landing) return out;
  if (!puff) landing->setActive(false);
  const CourseRamp& ramp = content->course().ramps.front();
  const float yaw = ramp.yaw * kDegToRad;
  const Vec3 along{std::sin(yaw), 0, std::cos(yaw)};
  Vec3 start = ramp.position - along * kRunIn;
  start.y = content->course().terrain.heightAt(start.x, start.z) + 0.3f;
  auto* body = car->getComponent<RigidBody>();
  body->teleport(start, Quat::euler(0, ramp.yaw, 0));
  body->setVelocity(along * kSpeed);
  body->setAngularVelocity({});
  auto* vc = car->getComponent<VehicleController>();
  rt->input().queueKeyDown(Key::Up);
  bool throttle = true;
  int sinceLanding = -1;
  for (int frame = 0; frame < 60 * 6 && sinceLanding < kAfterLanding; ++frame) {
    if (out.flew && throttle) {
      rt->input().queueKeyUp(Key::Up);
      throttle = false;
    }
    rt->frame(kFrame);
    if (vc->airborne() && (car->position() - ramp.position).dot(along) > 0) {
      out.flew = true;
      out.airTime = vc->airTime();
    }
    if (out.flew && !vc->airborne() && sinceLanding < 0) {
      out.landed = true;
      sinceLanding = 0;
    }
    if (sinceLanding >= 0) ++sinceLanding;
  }
  out.puffs = landing->getComponent<ParticleSystem>()->count();
  app.renderer().render(*rt);
  out.picture = Screenshot::capture(rt->screen().widthPx, rt->screen().heightPx);
  if (const char* dir = std::getenv("G51_TEST_PICTURES"))
    Screenshot::save(std::string(dir) + (puff ? "/ramp-landing.png" : "/ramp-landing-nopuff.png"),
                     rt->screen().widthPx, rt->screen().heightPx);
  return out;
}

TEST(RampJumpPicture, TheLandingPuffStaysInViewAfterARealJump) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb to draw";
  const Landing with = jump(true), without = jump(false);
  ASSERT_TRUE(with.flew && with.landed) << "the run-in missed the ramp or the car never came down";
  ASSERT_TRUE(without.landed);
  EXPECT_GT(with.airTime, 0.35f);
  EXPECT_GT(with.puffs, 0u);
  ASSERT_EQ(with.picture.width, without.picture.width);
  ASSERT_EQ(with.picture.height, without.picture.height);
  // Pixels that the puff changes by a clear amount, anywhere on screen.
  int changed = 0;
  for (size_t i = 0; i + 3 < with.picture.pixels.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(with.picture.pixels[i + c] - without.picture.pixels[i + c]);
    if (d > 40) ++changed;
  }
  // A puff a metre or two across beside a car 6-8 m from the camera covers thousands of
  // pixels; a few hundred would be a faint wisp no player notices.
  EXPECT_GT(changed, 2000) << with.puffs << " particles alive";
}

}  // namespace
}  // namespace g51
