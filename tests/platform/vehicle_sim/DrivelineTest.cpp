// Differential locks and axle coupling from the settings channel, the retarder, and the
// reset of the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/vehicle_sim/SimTestDriver.h"

namespace g51 {
namespace {

using test::Bus;
using test::SimTestDriver;

// Wheel indices as the model's wheelSlip, wheelSpeed and wheelLoad take them.
constexpr int FL = 0, FR = 1, RL = 2, RR = 3;

// Full throttle on snow with the traction aids off, so the coupling alone decides which
// wheels spin.
SimTestDriver& spinUp(SimTestDriver& d, int differentialLock, int coupling) {
  d.setting(Bus::kTcsOverride, Bus::kOverrideForcedOff);
  d.setting(Bus::kAsrOverride, Bus::kOverrideForcedOff);
  d.setting(Bus::kDifferentialLock, differentialLock);
  // The coupling item takes the override codes: None leaves the centre open, ForcedOn locks both
  // axles together, and ForcedOff drives the rear axle alone.
  d.setting(Bus::kDrivelineLockOverride, coupling);
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  // Gives the gearbox time to engage D before the grip drops and the throttle opens, so the whole
  // second that follows is spent under power.
  d.run(0.5);
  d.model.setGrip(0.3);
  d.input(Bus::kThrottle, 10000);
  d.run(1.0);
  return d;
}

TEST(SimDriveline, OpenCentreSendsTheSpinToOneAxle) {
  SimTestDriver d(test::runningAutomatic());
  spinUp(d, 0, Bus::kOverrideNone);
  // Which axle breaks loose depends on load and torque split, so the test compares the larger and
  // smaller slip without naming an axle.
  const double front = d.model.wheelSlip(FL), rear = d.model.wheelSlip(RL);
  EXPECT_GT(std::max(front, rear), 1.0);
  EXPECT_LT(std::min(front, rear), 0.3) << "the other axle barely turns faster than the road";
}

TEST(SimDriveline, LockedCouplingTurnsBothAxlesTogether) {
  SimTestDriver d(test::runningAutomatic());
  spinUp(d, 0, Bus::kOverrideForcedOn);
  const double front = (d.model.wheelSpeed(FL) + d.model.wheelSpeed(FR)) / 2;
  const double rear = (d.model.wheelSpeed(RL) + d.model.wheelSpeed(RR)) / 2;
  // Checked as well as the equal speeds, because two axles that merely roll would match too.
  EXPECT_GT(d.model.wheelSlip(FL), 0.5) << "both axles spin";
  EXPECT_NEAR(front, rear, 0.02 * rear);
}

TEST(SimDriveline, OneAxleDrivenLeavesTheOtherRolling) {
  SimTestDriver d(test::runningAutomatic());
  spinUp(d, 0, Bus::kOverrideForcedOff);
  EXPECT_GT(d.model.wheelSlip(RL), 1.0) << "the driven rear axle spins";
  EXPECT_LT(std::abs(d.model.wheelSlip(FL)), 0.05) << "the front just rolls";
  EXPECT_LT(std::abs(d.model.wheelSlip(FR)), 0.05);
}

TEST(SimDriveline, AxleLockHoldsLeftAndRightTogetherUnderUnevenLoad) {
  // A yaw push makes the sides load differently; with the lock both sides still turn alike.
  SimTestDriver locked(test::runningAutomatic()), open(test::runningAutomatic());
  // The steering is set before spinUp, which leaves it alone, and both cars have the centre
  // coupling locked. The axle lock is then the one difference between them.
  for (SimTestDriver* d : {&locked, &open}) {
    d->input(Bus::kSteering, 10000);
    spinUp(*d, d == &locked ? 1 : 0, Bus::kOverrideForcedOn);
  }
  const auto sideGap = [](const SimTestDriver& d) {
    return std::abs(d.model.wheelSpeed(RL) - d.model.wheelSpeed(RR));
  };
  EXPECT_LT(sideGap(locked), 0.01 * std::abs(locked.model.wheelSpeed(RL)));
  EXPECT_GT(sideGap(open), sideGap(locked));
}

TEST(SimRetarder, SlowsTheCarMoreAtHigherLevels) {
  double lost[3] = {};
  const int levels[3] = {0, 2, 5};
  // A new car for each level, so speed lost at one level can't carry over to the next.
  for (int i = 0; i < 3; ++i) {
    SimTestDriver d(test::runningAutomatic());
    ASSERT_TRUE(d.reachSpeedInDrive(20));
    d.input(Bus::kGearModeRequest, Bus::kGearModeN);  // coast, no engine braking
    d.input(Bus::kRetarder, levels[i]);
    const double v0 = d.model.forwardSpeed();
    d.run(3.0);
    lost[i] = v0 - d.model.forwardSpeed();
  }
  // A further 1 m/s lost over three seconds is about 0.33 m/s² of extra braking, enough to tell
  // the levels apart.
  EXPECT_GT(lost[1], lost[0] + 1.0);
  EXPECT_GT(lost[2], lost[1] + 1.0);
}

TEST(SimReset, LiftAndRightDropsTheCarBackOnItsWheelsStopped) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(15));
  d.input(Bus::kSteering, 6000);
  d.run(1.0);
  const PlanarPose before = d.model.pose();
  d.model.liftAndRight(1.0);
  // No step has run since the lift, so the height, the zeroed velocity and the kept heading all
  // have to be in place when liftAndRight returns.
  EXPECT_DOUBLE_EQ(d.model.pose().height, before.height + 1.0);
  EXPECT_EQ(d.model.velocity().x, 0);
  EXPECT_EQ(d.model.velocity().z, 0);
  EXPECT_EQ(d.model.velocity().yawRate, 0);
  EXPECT_EQ(d.model.pose().heading, before.heading) << "it keeps facing its way";
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);

  d.input(Bus::kSteering, 0);
  // The car is still in D with its engine running, so the brake keeps it from driving off once it
  // lands.
  d.input(Bus::kBrake, 10000);
  d.run(0.2);
  // A fall from 1 m takes about 0.45 s. After 0.2 s the car has dropped roughly 0.2 m and is still
  // in the air; after the further second it has to be down.
  EXPECT_GT(d.model.pose().height, 0) << "falling";
  EXPECT_EQ(d.model.wheelLoad(FL), 0) << "no grip in the air";
  d.run(1.0);
  EXPECT_EQ(d.model.pose().height, 0);
  EXPECT_GT(d.model.wheelLoad(FL), 0);
  EXPECT_LT(std::hypot(d.model.velocity().x, d.model.velocity().z), 0.1);
}

TEST(SimKinematicBody, HeldInPlaceWhileKinematicAndFreeAfter) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(10));
  // Saved before the switch and put back by hand afterwards, once the body is free again, so the
  // test doesn't depend on the body keeping its velocity while held.
  const BodyVelocity saved = d.model.velocity();
  d.model.setKinematic(true);
  const PlanarPose held = d.model.pose();
  d.run(1.0);
  EXPECT_EQ(d.model.pose().x, held.x);
  EXPECT_EQ(d.model.pose().z, held.z);
  d.model.setKinematic(false);
  d.model.setVelocity(saved);
  d.run(0.2);
  // At 10 m/s the car covers about 2 m in 0.2 s, so 1 m leaves room for it to slow down.
  EXPECT_GT(d.model.pose().z, held.z + 1.0) << "moves on with the restored velocity";
}

}  // namespace
}  // namespace g51
