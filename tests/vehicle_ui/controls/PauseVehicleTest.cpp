// The vehicle pause: the key flips the request per frame, the freeze happens per physics step.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/controls/PauseVehicle.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

// Fixture with a body and the pause component on the vehicle's own object, initialized and already
// moving. Time scale 0 separates the two halves of a pause: ui.key() only flips the request, and
// step() applies it by calling the physics callback directly.
struct PauseVehicleTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  RigidBody* body = nullptr;
  PauseVehicle* pauser = nullptr;
  // The motion that a resume must restore. Both are non-zero, so a body left at rest cannot pass
  // for a restored one.
  const Vec3 kDriving{3, 0, 12}, kTurning{0, 0.5f, 0};

  void SetUp() override {
    vehicle = &ui.vehicle();
    body = &vehicle->object().addComponent<RigidBody>();
    pauser = &vehicle->object().addComponent<PauseVehicle>();
    ui.build();
    vehicle->markInitialized();
    body->setVelocity(kDriving);
    body->setAngularVelocity(kTurning);
    // Game time stands still, so frames run the key test but never a physics step: the
    // tests place the steps themselves.
    ui.rt.time().setTimeScale(0);
  }
  void step() { pauser->onPhysicsStep(); }
  // A freeze has two parts, the kinematic body and the paused flag of the vehicle, and counts only
  // when both are set.
  bool frozen() const { return body->isKinematic() && vehicle->paused(); }
};

}  // namespace

TEST_F(PauseVehicleTest, DefaultsArePKeyAndNoRequest) {
  // 112 is the character code of a lower-case 'p', the key the other tests press.
  EXPECT_EQ(pauser->key, 112);
  EXPECT_FALSE(pauser->pause);
}

TEST_F(PauseVehicleTest, TheKeyFreezesAtTheNextStepAndAgainResumesWithTheSavedMotion) {
  ui.key('p');
  EXPECT_TRUE(pauser->pause);
  EXPECT_FALSE(frozen()) << "the freeze waits for the physics step";
  step();
  EXPECT_TRUE(frozen());
  // Without this the velocity after resuming could simply be the one never changed; now it has to
  // come from the saved copy.
  body->setVelocity({});  // whatever happens to the body while frozen
  ui.key('p');
  step();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(vehicle->paused());
  EXPECT_EQ(body->velocity(), kDriving);
  EXPECT_EQ(body->angularVelocity(), kTurning);
}

// The request goes to true and back to false before a step sees it, so the body is not frozen and
// its motion is not touched.
TEST_F(PauseVehicleTest, TwoPressesBetweenStepsCancelOut) {
  ui.key('p');
  ui.frame();
  ui.key('p');
  step();
  EXPECT_FALSE(frozen());
  EXPECT_EQ(body->velocity(), kDriving);
}

TEST_F(PauseVehicleTest, AnotherKeyCanBeConfigured) {
  pauser->key = Key::Space;
  ui.key('p');
  EXPECT_FALSE(pauser->pause);
  ui.key(Key::Space);
  EXPECT_TRUE(pauser->pause);
}

TEST_F(PauseVehicleTest, ARequestBeforeInitializationWaitsAndSavesTheMotionOfThatStep) {
  // The fixture's vehicle is already marked initialized, so a second scene supplies one that is
  // not.
  UiScene other;
  BusVehicle& v = other.vehicle();
  RigidBody& b = v.object().addComponent<RigidBody>();
  PauseVehicle& p = v.object().addComponent<PauseVehicle>();
  other.build();
  b.setVelocity({1, 2, 3});
  p.pause = true;  // set by another component
  p.onPhysicsStep();
  EXPECT_FALSE(b.isKinematic());
  EXPECT_FALSE(v.paused());
  b.setVelocity({4, 5, 6});
  v.markInitialized();
  // The request is still set and takes effect now. The motion saved is {4, 5, 6}, that of the
  // freezing step, and not {1, 2, 3} from the step that had to wait.
  p.onPhysicsStep();
  EXPECT_TRUE(b.isKinematic());
  EXPECT_TRUE(v.paused());
  p.pause = false;
  p.onPhysicsStep();
  EXPECT_EQ(b.velocity(), (Vec3{4, 5, 6}));
}

TEST_F(PauseVehicleTest, ClearedAndSetAgainBetweenStepsStaysFrozenWithTheFirstSavedMotion) {
  pauser->pause = true;
  step();
  body->setVelocity({7, 7, 7});
  pauser->pause = false;
  pauser->pause = true;
  // The step compares the request with what is already applied, so a flip in between goes unseen.
  // Freezing anew here would save {7, 7, 7} over the driving velocity.
  step();
  EXPECT_TRUE(frozen());
  pauser->pause = false;
  step();
  EXPECT_EQ(body->velocity(), kDriving);
}

TEST_F(PauseVehicleTest, StepsWithoutAChangeDoNothing) {
  step();
  EXPECT_FALSE(frozen());
  EXPECT_EQ(body->velocity(), kDriving);
  pauser->pause = true;
  step();
  body->setVelocity({9, 9, 9});  // something set the body moving while frozen
  step();
  EXPECT_EQ(body->velocity(), (Vec3{9, 9, 9})) << "a second frozen step saves nothing";
}

TEST_F(PauseVehicleTest, TheVehicleMayBeAParentObject) {
  UiScene other;
  BusVehicle& v = other.vehicle();
  v.object().addComponent<RigidBody>();
  // This object has no vehicle of its own, so the component must find the one on its parent.
  SceneObject& child = other.object("Pause", &v.object());
  PauseVehicle& p = child.addComponent<PauseVehicle>();
  other.build();
  v.markInitialized();
  EXPECT_EQ(p.vehicle(), &v);
  p.pause = true;
  p.onPhysicsStep();
  EXPECT_TRUE(v.paused());
}

// The object does have a body, so what holds the freeze back is the vehicle that is not there.
TEST_F(PauseVehicleTest, WithoutAVehicleTheStepDoesNothing) {
  UiScene other;
  SceneObject& lone = other.object("Lone");
  lone.addComponent<RigidBody>().setVelocity({1, 0, 0});
  PauseVehicle& p = lone.addComponent<PauseVehicle>();
  other.build();
  p.pause = true;
  p.onPhysicsStep();
  EXPECT_FALSE(lone.getComponent<RigidBody>()->isKinematic());
}

TEST_F(PauseVehicleTest, TheEngineRunsTheFreezeInItsPhysicsStep) {
  // Game time runs again, so the frames themselves bring the physics steps; the test does not call
  // step() here.
  ui.rt.time().setTimeScale(1);
  ui.key('p');  // the key is read in the frame update, after this frame's steps
  EXPECT_FALSE(frozen());
  ui.frame();
  ui.frame();
  EXPECT_TRUE(frozen());
}
