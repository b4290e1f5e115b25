// Grass grips less than the road: the course's terrain tells the tyres which is which, and
// every car of the garage meets it on the run straight ahead from the spawn, where the road
// bends away.
#include <gtest/gtest.h>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/CourseBuilder.h"
#include "app/scenes/GameContent.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(GrassGrip, TheRoadGripsAsRoadAndTheGroundAroundTheTreesAsGrass) {
  // The test keeps its own share of the content it gives the runtime, so the road points and trees
  // checked below come from the same object.
  auto content = std::make_shared<GameContent>();
  CommandLine cl;
  cl.prefsPath = ":memory:";
  std::unique_ptr<Runtime> rt = createRuntime(cl, nullptr, content);
  rt->frame(kFrame);
  // The Terrain is looked up only after this click and one more frame.
  rt->scene().find("butts0")->getComponent<Button>()->click();
  rt->frame(kFrame);
  const auto* terrain = rt->scene().find("Terrain")->getComponent<HeightFieldCollider>();
  ASSERT_NE(terrain, nullptr);
  const Course& course = content->course();
  // Both grips are compared exactly, so a value blended between road and grass would fail.
  for (const Vec3& p : course.road.points) EXPECT_EQ(terrain->tyreGripAt(p), 1.0f) << p.x << ", " << p.z;
  int trees = 0;
  for (const CourseProp& prop : course.scenery) {
    if (prop.kind != "tree") continue;
    ++trees;
    EXPECT_EQ(terrain->tyreGripAt(prop.position), CourseBuilder::kGrassTyreGrip) << prop.position.x << ", " << prop.position.z;
  }
  // Without this count, a course with no trees would pass the loop unchecked.
  EXPECT_GT(trees, 10);
}

TEST(GrassGrip, EveryCarDrivenOffTheRoadFeelsTheGrass) {
  for (int car = 0; car < 4; ++car) {
    SCOPED_TRACE(car);
    CommandLine cl;
    cl.prefsPath = ":memory:";
    std::unique_ptr<Runtime> rt = createRuntime(cl);
    // Both preferences are written before the first frame runs, so they are in place when the
    // scene starts.
    rt->prefs().write(PrefKeys::BoughtCar, 3);
    rt->prefs().write(PrefKeys::SelectedCar, car);
    rt->frame(kFrame);
    rt->scene().find("butts0")->getComponent<Button>()->click();
    rt->frame(kFrame);
    SceneObject* player = rt->scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto& vc = *player->getComponent<VehicleController>();
    // This is the baseline: the wheels start on full grip, so the grass value found later is a
    // change made by driving.
    for (size_t w = 0; w < vc.wheels.size(); ++w) EXPECT_EQ(vc.wheelState(w).surfaceGrip, 1.0f) << "at the spawn, wheel " << w;
    rt->input().queueKeyDown(Key::Up);
    bool onGrass = false;
    // At 60 frames a second this is 720 frames at the most, and the loop ends as soon as the grass
    // is felt.
    for (int i = 0; i < 12 * 60 && !onGrass; ++i) {
      rt->frame(kFrame);
      // The flag is worked out anew each frame, so four wheels reaching the grass at different
      // moments do not count. A car with a wheel in the air fails here, whatever grip that wheel
      // reports.
      onGrass = vc.wheelsOnGround() == 4;
      for (size_t w = 0; w < vc.wheels.size(); ++w)
        onGrass = onGrass && vc.wheelState(w).surfaceGrip == CourseBuilder::kGrassTyreGrip;
    }
    EXPECT_TRUE(onGrass) << "all four wheels on the grass within 12 s of full throttle";
  }
}

}  // namespace
}  // namespace g51
