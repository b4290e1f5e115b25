/*
 * Loads a scene with a physics world and moves the car into trigger volumes, so gates and stars
 * react without the test calling a handler itself. The builder lambda leaves pointers in locals,
 * which later steps use to place the car and read results. The steps share one runtime and depend
 * on their order: no contact, then the first gate, then the star, with the gate count carried
 * through.
 */
#include <gtest/gtest.h>

#include "game/drive/CheckPoints.h"
#include "game/drive/DestroyStars.h"
#include "game/drive/MobileInputGet.h"
#include "game/drive/points.h"
#include "game/progress/PrefKeys.h"
#include "tests/platform/arcade/TestCars.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PrefStore.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

// The real car and real trigger volumes: a star and the current checkpoint placed where the
// car stands are collected and counted by the trigger dispatch of the physics world.
TEST(CourseTriggers, TheCarCollectsAStarAndReachesACheckpointThroughThePhysicsWorld) {
  test::TestRuntime rt;
  rt.setPhysics(std::make_unique<PhysicsWorld>(rt));
  Ref<SceneObject> star;
  SceneObject* car = nullptr;
  CheckPoints* trial = nullptr;
  std::vector<SceneObject*> gates;
  rt.scenes().add("course", [&](Scene& s) {
    SceneObject& ground = s.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {100, 1, 100};

    trial = &s.createObject("CheckPoints").addComponent<CheckPoints>();
    trial->timein = 100;
    for (int i = 0; i < 3; ++i) {
      SceneObject& gate = s.createObject("obecjts" + std::to_string(i));
      gate.setPosition({0, 1, 20.0f * i});
      auto& box = gate.addComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {8, 4, 1};
      gate.addComponent<points>().scriptchk = trial;
      // Just the first gate starts active; reaching it must switch it off and the second one on.
      gate.setActive(i == 0);
      gates.push_back(&gate);
    }
    trial->obecjts = gates;

    star = &s.createObject("Star7");
    star->setTag("Stars");
    // The gates span x = -4 to 4, so at x = 30 the star can be touched without touching a gate.
    star->setPosition({30, 1, 0});
    auto& sphere = star->addComponent<SphereCollider>();
    sphere.isTrigger = true;
    star->addComponent<DestroyStars>().carnum = "7";

    car = &test::TestCars::car(s);
    car->addComponent<MobileInputGet>();
    car->setPosition({0, 0.6f, -10});
  });
  rt.loadSceneNow("course");
  // For 0.2 s the car stands 10 m short of the first gate, which shows that loading alone counts
  // nothing.
  for (int i = 0; i < 10; ++i) rt.frame(0.02f);
  EXPECT_EQ(trial->reached(), 0);

  car->setPosition({0, 0.6f, 0});  // into the first gate
  for (int i = 0; i < 5; ++i) rt.frame(0.02f);
  EXPECT_EQ(trial->reached(), 1);
  EXPECT_FALSE(gates[0]->activeSelf());
  EXPECT_TRUE(gates[1]->activeSelf());

  car->setPosition({30, 0.6f, 0});  // onto the star
  for (int i = 0; i < 5; ++i) rt.frame(0.02f);
  EXPECT_EQ(star.get(), nullptr) << "collected and freed";
  EXPECT_EQ(rt.prefs().read(PrefKeys::Stars), 1);
  EXPECT_EQ(rt.prefs().read("7"), 1);
  EXPECT_EQ(trial->reached(), 1) << "a star is no checkpoint";
}

}  // namespace
}  // namespace g51
