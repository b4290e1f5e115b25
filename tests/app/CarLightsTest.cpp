// The lamps as the player sees them on the shipped course: the brake lights come on with the
// brake (not while it backs the car up), and a chase car's beacon flashes on game time.
#include <gtest/gtest.h>

#include "app/AppSetup.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/CarLights.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Drive {
  std::unique_ptr<Runtime> rt;
  SceneObject* car = nullptr;
  Drive() {
    CommandLine cl;
    cl.prefsPath = ":memory:";
    rt = createRuntime(cl);
    rt->frame(kFrame);
    rt->scene().find("butts0")->getComponent<Button>()->click();
    rt->frame(kFrame);
    car = rt->scene().findWithTag("Player");
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) rt->frame(kFrame);
  }
  Color tail(SceneObject& c) { return c.findChild("TailLights")->getComponent<MeshRenderer>()->color; }
};

TEST(CarLights, TheBrakeLightsShineWhileBrakingAndNotWhileBackingUp) {
  Drive d;
  ASSERT_NE(d.car, nullptr);
  EXPECT_EQ(d.tail(*d.car), CarLights::kTailDim) << "standing";
  d.rt->input().queueKeyDown(Key::Up);
  d.seconds(2.0f);
  EXPECT_EQ(d.tail(*d.car), CarLights::kTailDim) << "driving";
  d.rt->input().queueKeyUp(Key::Up);
  d.rt->input().queueKeyDown(Key::Down);
  d.seconds(0.2f);
  EXPECT_EQ(d.tail(*d.car), CarLights::kTailBraking) << "braking";
  // Held on, the brake stops the car and then drives it backwards.
  auto* vc = d.car->getComponent<VehicleController>();
  for (int i = 0; i < 600 && !vc->reversing(); ++i) d.seconds(kFrame);
  ASSERT_TRUE(vc->reversing());
  d.seconds(0.1f);
  EXPECT_EQ(d.tail(*d.car), CarLights::kTailDim) << "backing up";
}

TEST(CarLights, AChaseCarsBeaconFlashesAndHoldsStillInThePause) {
  Drive d;
  d.rt->scene().find("ChaseButt")->getComponent<Button>()->click();
  d.seconds(0.1f);
  SceneObject* chaser = d.rt->scene().findWithTag("Chaser");
  ASSERT_NE(chaser, nullptr);
  auto* beacon = chaser->findChild("Beacon")->getComponent<MeshRenderer>();
  auto* lamps = chaser->getComponent<CarLights>();
  bool sawA = false, sawB = false;
  for (int i = 0; i < 60; ++i) {
    d.seconds(kFrame);
    sawA = sawA || beacon->color == lamps->beaconA;
    sawB = sawB || beacon->color == lamps->beaconB;
  }
  EXPECT_TRUE(sawA && sawB) << "both colours within a second";
  d.rt->time().setTimeScale(0);
  const Color held = beacon->color;
  for (int i = 0; i < 60; ++i) {
    d.seconds(kFrame);
    ASSERT_EQ(beacon->color, held);
  }
}

}  // namespace
}  // namespace g51
