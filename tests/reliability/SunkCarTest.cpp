// The monkey's ground invariant and the course guard together: a chassis left under the
// ground is reported, and the guard never leaves one there long enough to be.
#include <gtest/gtest.h>

#include "app/AppSetup.h"
#include "game/drive/CourseGuard.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "tests/reliability/Invariants.h"

namespace g51 {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(SunkCar, AChassisLeftUnderTheGroundBreaksTheInvariantAndTheGuardNeverLeavesOneThere) {
  for (bool guarded : {false, true}) {
    SCOPED_TRACE(guarded ? "with the guard" : "without the guard");
    CommandLine cl;
    cl.prefsPath = ":memory:";
    auto rt = createRuntime(cl);
    rt->frame(kFrame);
    rt->scene().find("butts0")->getComponent<Button>()->click();
    rt->frame(kFrame);
    SceneObject* car = rt->scene().findWithTag("Player");
    auto* guard = rt->scene().findComponent<CourseGuard>();
    ASSERT_TRUE(car && guard);
    guard->setEnabled(guarded);
    // Pressed into the road and held there, its roof just out: the muscle car after the jump.
    auto* body = car->getComponent<RigidBody>();
    auto ground = guard->groundUnder(car->position().x, car->position().z, body);
    ASSERT_TRUE(ground);
    body->setKinematic(true);
    car->setPosition(*ground - Vec3{0, 1.0f, 0});
    Invariants inv;
    int brokenAt = -1;
    for (int frame = 0; frame < 120 && brokenAt < 0; ++frame) {
      rt->frame(kFrame);
      if (auto broken = inv.check(*rt)) {
        brokenAt = frame;
        EXPECT_NE(broken->find("under the ground"), std::string::npos) << *broken;
      }
    }
    if (guarded) {
      EXPECT_EQ(brokenAt, -1);
      EXPECT_EQ(guard->putBacks(), 1);
      EXPECT_LT(*guard->chassisDepth(*car), 0) << "back on top";
    } else {
      EXPECT_EQ(brokenAt, Invariants::kSunkFramesAllowed) << "reported once the allowance is used up";
    }
  }
}

}  // namespace
}  // namespace g51
