/*
 * Drops a car in a physics world and compares when the stunt detector clears a stunt name with
 * when the menu's label goes blank. The menu spawns the car, the detector on that car supplies the
 * name and score, and the test samples both after each frame. It records three moments on the game
 * clock and checks their order, the delay between them and the final score text.
 */
#include <gtest/gtest.h>

#include "game/drive/MobileInputGet.h"
#include "game/drive/VehicleMenu.h"
#include "tests/platform/arcade/TestCars.h"
#include "platform/arcade/StuntDetector.h"
#include "platform/math/Format.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

// A real car dropped from 20 m onto flat ground: "Big Air" is named in the air and cleared by
// the stunt detector once the car is down; the HUD keeps it two seconds longer.
TEST(VehicleMenuStunts, AStuntNameStaysTwoSecondsAfterTheDetectorClearsIt) {
  test::TestRuntime rt;
  rt.setPhysics(std::make_unique<PhysicsWorld>(rt));
  VehicleMenu* menu = nullptr;
  Text *stuntText = nullptr, *scoreText = nullptr;
  Toggle* stuntToggle = nullptr;
  rt.scenes().add("drop", [&](Scene& s) {
    SceneObject& ground = s.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    menu = &s.createObject("VehicleMenu").addComponent<VehicleMenu>();
    // A vehicle entry is a function that builds the car, so no car exists until SpawnVehicle()
    // runs.
    menu->vehicles = {[](Scene& sc) -> SceneObject& {
      SceneObject& car = test::TestCars::car(sc);
      car.addComponent<MobileInputGet>();
      return car;
    }};
    menu->spawnPoint = {0, 20, 0};
    stuntToggle = &s.createObject("stuntToggle").addComponent<Toggle>();
    stuntToggle->setIsOn(true);
    menu->stuntToggle = stuntToggle;
    stuntText = &s.createObject("stuntText").addComponent<Text>();
    scoreText = &s.createObject("scoreText").addComponent<Text>();
    menu->stuntText = stuntText;
    menu->scoreText = scoreText;
    menu->stuntPanel = &s.createObject("StuntPanel");
  });
  rt.loadSceneNow("drop");
  rt.frame(0.02f);
  menu->SpawnVehicle();
  StuntDetector* detector = menu->spawnedVehicle()->getComponent<StuntDetector>();
  ASSERT_NE(detector, nullptr);

  const float dt = 0.02f;
  // -1 means not seen yet; each time is stored once, and clearing counts only after a name has
  // appeared.
  double named = -1, cleared = -1, labelCleared = -1;
  // The cap of 500 frames is 10 s, ample for a fall of about 2 s plus the delay, and it keeps a
  // missing stunt from looping forever.
  for (int i = 0; i < 500 && labelCleared < 0; ++i) {
    rt.frame(dt);
    double t = rt.time().time();
    if (named < 0 && !detector->currentStunt().empty()) named = t;
    if (named >= 0 && cleared < 0 && detector->currentStunt().empty()) cleared = t;
    // Set before the check below, so the frame in which the label goes blank is not reported as a
    // gap.
    if (named >= 0 && stuntText->text.empty()) labelCleared = t;
    if (named >= 0 && labelCleared < 0) {
      EXPECT_FALSE(stuntText->text.empty()) << "at " << t;
      EXPECT_TRUE(menu->stuntPanel->activeSelf()) << "the name's backing shows with it, at " << t;
    }
  }
  ASSERT_GT(named, 0) << "the drop should make Big Air";
  ASSERT_GT(cleared, named);
  ASSERT_GT(labelCleared, 0);
  // Times are sampled once per frame, so the tolerance is one and a half frames, 0.03 s.
  EXPECT_NEAR(labelCleared - cleared, 2.0, dt * 1.5);  // the name stays 2 s after the stunt
  EXPECT_FALSE(menu->stuntPanel->activeSelf()) << "no backing without a name";
  EXPECT_EQ(scoreText->text, "Score: " + withThousands(roundToEven(detector->score())));
}

}  // namespace
}  // namespace g51
