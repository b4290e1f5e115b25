// The driving aids act when the tyres run out of grip, report it on the bus, and stay out
// when the driver forces them off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/platform/vehicle_sim/SimTestDriver.h"

namespace g51 {
namespace {

using test::Bus;
using test::SimTestDriver;

constexpr double kLowGrip = 0.3;  // packed snow

struct BrakeRun {
  bool absActed = false;
  double distance = 0;     ///< m from the brake going on to standstill
  double lowestSlip = 0;   ///< most negative wheel slip ratio seen
};

BrakeRun hardBrakeOnLowGrip(int absOverride) {
  SimTestDriver d(test::runningAutomatic());
  d.setting(Bus::kAbsOverride, absOverride);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and won't compile in
  // a function that returns one.
  EXPECT_TRUE(d.reachSpeedInDrive(20));
  // Grip drops only after the run-up, so all three runs reach 20 m/s on the same surface and
  // differ just in the override.
  d.model.setGrip(kLowGrip);
  d.input(Bus::kBrake, 10000);
  BrakeRun run;
  const double z0 = d.model.pose().z;
  // The condition doubles as an observer: it records ABS activity and slip before it tests for
  // standstill. The result isn't checked, so a car still rolling after 20 s simply yields the
  // distance covered so far.
  d.runUntil(20, [&] {
    run.absActed = run.absActed || d.vehicle(Bus::kAbsActing) != 0;
    for (int w = 0; w < 4; ++w) run.lowestSlip = std::min(run.lowestSlip, d.model.wheelSlip(w));
    return std::abs(d.model.forwardSpeed()) < 0.05;
  });
  // The z difference is the stopping distance because nothing steers the car, so it travels along
  // z.
  run.distance = d.model.pose().z - z0;
  return run;
}

TEST(SimAbs, ActsUnderHardBrakingOnLowGripAndNotWhenForcedOff) {
  const BrakeRun configured = hardBrakeOnLowGrip(Bus::kOverrideNone);
  const BrakeRun forcedOn = hardBrakeOnLowGrip(Bus::kOverrideForcedOn);
  const BrakeRun off = hardBrakeOnLowGrip(Bus::kOverrideForcedOff);
  EXPECT_TRUE(configured.absActed);
  EXPECT_TRUE(forcedOn.absActed);
  EXPECT_FALSE(off.absActed);
  // A locked wheel has a slip ratio of -1; the limit leaves a little room for the wheel being
  // sampled just short of it.
  EXPECT_LE(off.lowestSlip, -0.99) << "without ABS the wheels lock";
  EXPECT_LT(configured.distance, off.distance * 0.9) << "ABS stops shorter on snow";
}

struct DirectionCase {
  const char* name;
  int32_t gearMode;
};

class SimAbsDirection : public ::testing::TestWithParam<DirectionCase> {};

// Full brake at about 45 km/h on dry ground: ABS catches the locking wheels whichever way the
// car rolls (a reversing car's wheels locking read as positive raw slip).
TEST_P(SimAbsDirection, ActsOnHardBrakingOnDryGround) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kGearModeRequest, GetParam().gearMode);
  d.run(0.5);
  d.input(Bus::kThrottle, 10000);
  // 12.5 m/s is 45 km/h. The absolute value is needed because a reversing car reports a negative
  // speed.
  ASSERT_TRUE(d.runUntil(20, [&] { return std::abs(d.model.forwardSpeed()) >= 12.5; }));
  d.input(Bus::kThrottle, 0);
  d.input(Bus::kBrake, 10000);
  // -1 means that ABS hasn't acted yet. The first step on which it acts is kept and later ones
  // don't overwrite it.
  int stepsToAct = -1, step = 0;
  double worstLock = 0;  // of the wheels' speed against the ground's, 1 fully locked
  d.runUntil(10, [&] {
    ++step;
    if (stepsToAct < 0 && d.vehicle(Bus::kAbsActing) != 0) stepsToAct = step;
    const double v = d.model.forwardSpeed();
    // Below 3 m/s the division by v blows small differences up, so those samples are skipped. With
    // the 0.32 m wheel radius at 10 m/s, a rolling wheel turns at 31.25 rad/s and gives 0, while
    // 12.5 rad/s gives 1 - 4/10 = 0.6. In reverse both speeds are negative and the signs cancel.
    if (std::abs(v) > 3)
      for (int w = 0; w < 4; ++w)
        worstLock = std::max(worstLock, 1 - d.model.wheelSpeed(w) * 0.32 / v);
    return std::abs(v) < 0.05;
  });
  // Has to accompany the upper bound below, since a value of -1 would pass that one.
  EXPECT_GT(stepsToAct, 0) << "ABS acts";
  EXPECT_LE(stepsToAct, 15) << "within the first steps of braking";
  EXPECT_LT(worstLock, 0.6) << "no wheel stays locked";
}

INSTANTIATE_TEST_SUITE_P(ForwardAndReverse, SimAbsDirection,
                         ::testing::Values(DirectionCase{"Forward", Bus::kGearModeD},
                                           DirectionCase{"Reverse", Bus::kGearModeR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimAbs, StaysOutOfGentleBrakingOnDryGround) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(20));
  // A quarter of full braking stays well within dry grip, so ABS has no reason to cut in.
  d.input(Bus::kBrake, 2500);
  EXPECT_FALSE(d.everSet(Bus::kAbsActing, 4.0));
}

struct TractionCase {
  int tcsOverride;
  int asrOverride;
  bool tcsActs;
  bool asrActs;
};

class SimTraction : public ::testing::TestWithParam<TractionCase> {};

TEST_P(SimTraction, FullThrottleOnLowGrip) {
  const TractionCase c = GetParam();
  SimTestDriver d(test::runningAutomatic(kLowGrip));
  d.setting(Bus::kTcsOverride, c.tcsOverride);
  d.setting(Bus::kAsrOverride, c.asrOverride);
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  // D has to be engaged before full throttle, or the timed run would include the gear change.
  d.run(0.5);
  d.input(Bus::kThrottle, 10000);
  bool tcs = false, asr = false;
  double highestSlip = 0;  // after the first second, once an aid has had time to respond
  int step = 0;
  d.run(3.0, [&] {
    tcs = tcs || d.vehicle(Bus::kTcsActing) != 0;
    asr = asr || d.vehicle(Bus::kAsrActing) != 0;
    // The step count times the step length is the time since the throttle opened. The first second
    // is left out because the wheels may flare before an aid has brought them back.
    if (++step * SimTestDriver::kStep > 1.0)
      for (int w = 0; w < 4; ++w) highestSlip = std::max(highestSlip, d.model.wheelSlip(w));
  });
  // Both flags are compared in both directions, so an aid that is forced off but still acts fails
  // just like one that stays idle.
  EXPECT_EQ(tcs, c.tcsActs);
  EXPECT_EQ(asr, c.asrActs);
  if (!c.tcsActs && !c.asrActs)
    EXPECT_GT(highestSlip, 1.0) << "with both off the driven wheels spin up freely";
  else
    EXPECT_LT(highestSlip, 1.0) << "an aid keeps the spin in check";
  // Guards against an aid that limits the spin simply by cutting the drive altogether.
  EXPECT_GT(d.speed(), 2.0) << "the car still pulls away";
}

// The third row leaves TCS without an override and expects it to act, so it also depends on the
// vehicle's own settings having TCS enabled.
INSTANTIATE_TEST_SUITE_P(
    Overrides, SimTraction,
    ::testing::Values(TractionCase{Bus::kOverrideForcedOn, Bus::kOverrideForcedOff, true, false},
                      TractionCase{Bus::kOverrideForcedOff, Bus::kOverrideForcedOn, false, true},
                      TractionCase{Bus::kOverrideNone, Bus::kOverrideForcedOff, true, false},
                      TractionCase{Bus::kOverrideForcedOff, Bus::kOverrideForcedOff, false, false}));

TEST(SimTraction, AidsStayOutOnDryGroundAtPartThrottle) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  d.input(Bus::kThrottle, 3000);
  bool acted = false;
  d.run(5.0, [&] { acted = acted || d.vehicle(Bus::kTcsActing) || d.vehicle(Bus::kAsrActing); });
  EXPECT_FALSE(acted);
}

double headingAfterHandbrakeTurn(int escOverride, bool& escActed) {
  SimTestDriver d(test::runningAutomatic());
  d.setting(Bus::kEscOverride, escOverride);
  // With the steering aid off the full 5000 reaches the wheels in both runs, which leaves ESC as
  // the one difference between them.
  d.setting(Bus::kSteeringAidOverride, Bus::kOverrideForcedOff);
  EXPECT_TRUE(d.reachSpeedInDrive(20));
  d.model.setGrip(0.6);
  d.input(Bus::kSteering, 5000);
  d.input(Bus::kHandbrake, 10000);
  escActed = false;
  // One observer serves both phases and writes through the caller's reference, so activity during
  // the handbrake pull and during the recovery ends up in the same flag.
  const auto watch = [&] { escActed = escActed || d.vehicle(Bus::kEscActing) != 0; };
  // The handbrake breaks the rear loose for 0.6 s. The two seconds after its release show whether
  // the slide is caught or carries on.
  d.run(0.6, watch);
  d.input(Bus::kHandbrake, 0);
  d.run(2.0, watch);
  return d.model.pose().heading;
}

TEST(SimEsc, CatchesAHandbrakeSlideAndStaysOutWhenForcedOff) {
  // Both flags start opposite to the expected result, so neither check can pass on its initial
  // value.
  bool onActed = false, offActed = true;
  const double withEsc = headingAfterHandbrakeTurn(Bus::kOverrideNone, onActed);
  const double withoutEsc = headingAfterHandbrakeTurn(Bus::kOverrideForcedOff, offActed);
  EXPECT_TRUE(onActed);
  EXPECT_FALSE(offActed);
  // Heading grows to the right. The lower bound rejects an ESC that simply stops the car from
  // turning, and the next check requires it to turn less than without ESC.
  EXPECT_GT(withEsc, 0.3) << "the car still turns right";
  EXPECT_LT(withEsc, withoutEsc - 0.1) << "ESC holds the yaw back";
}

TEST(SimSteeringAid, LimitsLockAtSpeedAndPassesSteeringThroughWhenOff) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kSteering, -10000);
  d.run(0.1);
  EXPECT_EQ(d.vehicle(Bus::kAidedSteering), -10000) << "full lock at standstill";
  d.input(Bus::kSteering, 0);
  ASSERT_TRUE(d.reachSpeedInDrive(25));
  // A light throttle keeps the speed up, so the check for more than 15 m/s fails because of a spin
  // and not because the car coasted down.
  d.input(Bus::kThrottle, 3000);
  d.input(Bus::kSteering, 10000);
  d.run(0.04);
  const int32_t aided = d.vehicle(Bus::kAidedSteering);
  EXPECT_GT(aided, 0);
  // Less than 40 percent of the requested full lock, where the same request at standstill passed
  // through whole.
  EXPECT_LT(aided, 4000);
  d.run(3.0);
  EXPECT_GT(d.speed(), 15) << "a full key press at speed does not spin the car";
  EXPECT_GT(d.model.pose().heading, 0.5) << "yet it turns right";

  d.setting(Bus::kSteeringAidOverride, Bus::kOverrideForcedOff);
  // The override is switched while the car is moving and has to take effect within this short run,
  // with the full 10000 passed through.
  d.run(0.04);
  EXPECT_EQ(d.vehicle(Bus::kAidedSteering), 10000);
}

}  // namespace
}  // namespace g51
