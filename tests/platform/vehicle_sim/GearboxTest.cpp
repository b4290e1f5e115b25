// Gear modes, automatic shifting and its override, the parking lock and manual shifting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/vehicle_sim/SimTestDriver.h"

namespace g51 {
namespace {

using test::Bus;
using test::SimTestDriver;

TEST(SimAutomaticGearbox, ShiftsUpUnderThrottleAndDownWhenBraking) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  d.input(Bus::kThrottle, 10000);
  std::vector<int> gears;  // each engaged gear in the order it was engaged
  bool sawShifting = false, shiftingShowsNeutral = true;
  const auto watch = [&] {
    const int g = d.vehicle(Bus::kEngagedGear);
    if (d.vehicle(Bus::kGearShifting) != 0) {
      sawShifting = true;
      shiftingShowsNeutral = shiftingShowsNeutral && g == 0;
    } else if (g != 0 && (gears.empty() || gears.back() != g)) {
      gears.push_back(g);
    }
  };
  d.run(15.0, watch);
  ASSERT_GE(gears.size(), 3u);
  EXPECT_EQ(gears.front(), 1);
  EXPECT_TRUE(std::is_sorted(gears.begin(), gears.end())) << "only upshifts under throttle";
  EXPECT_EQ(gears.back(), static_cast<int>(gears.size())) << "one gear at a time";
  EXPECT_TRUE(sawShifting);
  EXPECT_TRUE(shiftingShowsNeutral) << "nothing engaged while a shift is under way";
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeD);

  // Lifting off may take one more gear; braking from there only goes down.
  d.input(Bus::kThrottle, 0);
  d.run(1.5);
  const int top = d.vehicle(Bus::kEngagedGear);
  ASSERT_GE(top, 3);
  gears.clear();
  d.input(Bus::kBrake, 6000);
  d.run(8.0, watch);
  EXPECT_LT(std::abs(d.speed()), 0.1);
  ASSERT_GE(gears.size(), 3u);
  EXPECT_EQ(gears.front(), top);
  EXPECT_TRUE(std::is_sorted(gears.rbegin(), gears.rend())) << "only downshifts when braking";
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 1) << "stopped in first, ready to pull away";
}

TEST(SimAutomaticGearbox, ParkHoldsTheCarOnThrottleWhereNeutralLetsItRoll) {
  struct Case { int mode; bool holds; };
  for (const Case c : {Case{Bus::kGearModeP, true}, Case{Bus::kGearModeN, false}}) {
    SCOPED_TRACE(c.mode);
    SimTestDriver d(test::runningAutomatic());
    d.input(Bus::kGearModeRequest, c.mode);
    d.run(0.5);
    ASSERT_EQ(d.vehicle(Bus::kEngagedGearMode), c.mode);
    d.model.setExternalForce(0, 2000);  // a steady push, like a slope of about 16 %
    d.input(Bus::kThrottle, 10000);
    d.run(3.0);
    EXPECT_GT(d.rpm(), 3000) << "the engine revs freely";
    EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 0);
    if (c.holds)
      EXPECT_LT(std::abs(d.speed()), 0.05);
    else
      EXPECT_GT(d.speed(), 2.0);
  }
}

TEST(SimAutomaticGearbox, ParkAndReverseWaitForTheCarToSlow) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(12));
  for (int mode : {Bus::kGearModeP, Bus::kGearModeR}) {
    d.input(Bus::kGearModeRequest, mode);
    d.run(0.5);
    EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeD) << "request " << mode;
    EXPECT_GT(d.vehicle(Bus::kEngagedGear), 0);
  }
  d.input(Bus::kBrake, 8000);
  ASSERT_TRUE(d.runUntil(10, [&] { return d.vehicle(Bus::kEngagedGearMode) == Bus::kGearModeR; }));
  EXPECT_LT(d.speed(), d.model.settings().gearbox.reverseMaxSpeed);
  d.input(Bus::kBrake, 0);
  d.input(Bus::kThrottle, 5000);
  d.run(3.0);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), -1);
  EXPECT_LT(d.speed(), -1.0);
}

TEST(SimAutomaticGearbox, LowModeKeepsToTheLowGears) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kGearModeRequest, Bus::kGearModeL);
  d.input(Bus::kThrottle, 10000);
  int highest = 0;
  d.run(12.0, [&] { highest = std::max(highest, static_cast<int>(d.vehicle(Bus::kEngagedGear))); });
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeL);
  EXPECT_EQ(highest, d.model.settings().gearbox.lowModeMaxGear);
}

TEST(SimAutomaticGearbox, AutoShiftForcedOffHoldsTheGearUntilTheDriverShifts) {
  SimTestDriver d(test::runningAutomatic());
  d.setting(Bus::kAutoShiftOverride, Bus::kOverrideForcedOff);
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  d.input(Bus::kThrottle, 10000);
  d.run(8.0);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 1);
  EXPECT_NEAR(d.rpm(), d.model.settings().engine.revLimiterRpm, 400) << "on the limiter";
  EXPECT_EQ(d.model.optimalGearShiftRatio() >= 1.0, true) << "the hint asks for an upshift";
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.run(1.0);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 2);
}

TEST(SimManualGearbox, DriverShiftsAndAutoShiftForcedOnTakesOver) {
  SimTestDriver d(test::runningManual(true));
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeM);
  d.input(Bus::kClutch, 10000);  // shifting at standstill with the pedal down
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);  // a manual box has no modes
  d.input(SimVehicleModel::kGearShiftRequest, 2);
  d.run(0.5);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 2);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeM);
  d.input(SimVehicleModel::kGearShiftRequest, -3);
  d.run(0.5);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), -1) << "through neutral into reverse at standstill";
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.run(0.5);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), 0);

  // Forced automatic shifting drives the manual box with its own clutch actuator: it pulls
  // away and works up through the gears without the pedal being touched.
  d.input(Bus::kClutch, 0);
  d.setting(Bus::kAutoShiftOverride, Bus::kOverrideForcedOn);
  d.input(Bus::kThrottle, 10000);
  d.run(15.0);
  EXPECT_GE(d.vehicle(Bus::kEngagedGear), 3);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);
  EXPECT_GT(d.speed(), 20);
}

TEST(SimGearShiftAdvice, PointsUpAtHighRpmAndDownAtLowRpm) {
  SimTestDriver d(test::runningManual(false));
  EXPECT_EQ(d.model.optimalGearShiftRatio(), 0) << "neutral: nothing to advise";
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.input(Bus::kThrottle, 10000);
  ASSERT_TRUE(d.runUntil(10, [&] { return d.rpm() > 5600; }));
  EXPECT_GE(d.model.optimalGearShiftRatio(), 1.0);

  // Up to fifth at this speed: far below the engine's useful range, a downshift is due.
  d.input(SimVehicleModel::kGearShiftRequest, 4);
  d.input(Bus::kThrottle, 0);
  d.run(0.6);
  ASSERT_EQ(d.vehicle(Bus::kEngagedGear), 5);
  ASSERT_LT(d.rpm(), d.model.settings().gearbox.optimalDownshiftRpm);
  EXPECT_LE(d.model.optimalGearShiftRatio(), -1.0);

  // Somewhere in between the hint grows with rpm toward the upshift point.
  d.input(SimVehicleModel::kGearShiftRequest, -3);
  d.run(0.6);
  ASSERT_EQ(d.vehicle(Bus::kEngagedGear), 2);
  const double r = d.model.optimalGearShiftRatio();
  EXPECT_NEAR(r, d.model.engineRpm() / d.model.settings().gearbox.optimalUpshiftRpm, 1e-9);
  EXPECT_GT(r, 0);
  EXPECT_LT(r, 1);
}

struct PowerShiftCase {
  const char* name;
  GearboxType gearbox;
  ClutchType clutch;
  int32_t autoShiftOverride;
};

class SimPowerShift : public ::testing::TestWithParam<PowerShiftCase> {};

// Flat out from standstill to 110 km/h on dry ground through the box's own upshifts: the
// drive carries on through every shift, the engine never reaches its limiter and no wheel
// spins, so neither TCS nor ASR has anything to do.
TEST_P(SimPowerShift, FullThrottleUpshiftsWithoutFlareOrWheelspin) {
  const PowerShiftCase c = GetParam();
  SimVehicleSettings s = test::runningAutomatic();
  s.gearboxType = c.gearbox;
  s.clutchType = c.clutch;
  SimTestDriver d(s);
  d.setting(Bus::kAutoShiftOverride, c.autoShiftOverride);
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  d.run(0.5);
  d.input(Bus::kThrottle, 10000);
  double maxRpm = 0, maxSlip = 0, lastSpeed = 0, worstDrop = 0;
  bool aidActed = false;
  int highestGear = 0;
  const bool reached = d.runUntil(20, [&] {
    maxRpm = std::max(maxRpm, d.rpm());
    // From 20 km/h on: the shifts, not the pull-away (an auto-shifting manual's clutch
    // bites hard from standstill).
    if (d.model.forwardSpeed() > 20 / 3.6) {
      for (int w = 0; w < 4; ++w) maxSlip = std::max(maxSlip, d.model.wheelSlip(w));
      aidActed = aidActed || d.vehicle(Bus::kTcsActing) != 0 || d.vehicle(Bus::kAsrActing) != 0;
    }
    highestGear = std::max(highestGear, d.vehicle(Bus::kEngagedGear));
    worstDrop = std::max(worstDrop, lastSpeed - d.model.forwardSpeed());
    lastSpeed = d.model.forwardSpeed();
    return d.model.forwardSpeed() >= 110 / 3.6;
  });
  ASSERT_TRUE(reached);
  EXPECT_GE(highestGear, 3) << "two upshifts on the way";
  EXPECT_LT(maxRpm, d.model.settings().engine.revLimiterRpm - 100) << "no flare into the limiter";
  EXPECT_LT(maxSlip, 0.1);
  EXPECT_FALSE(aidActed) << "no wheelspin for TCS or ASR to catch";
  EXPECT_LT(worstDrop, 0.02) << "m/s lost in one step: the drive has no gap";
}

INSTANTIATE_TEST_SUITE_P(
    BoxesThatShiftThemselves, SimPowerShift,
    ::testing::Values(
        PowerShiftCase{"AutomaticWithConverter", GearboxType::Automatic, ClutchType::TorqueConverter,
                       Bus::kOverrideNone},
        PowerShiftCase{"ManualShiftingItself", GearboxType::Manual, ClutchType::FrictionDisc,
                       Bus::kOverrideForcedOn}),
    [](const auto& info) { return std::string(info.param.name); });

// Flat out on level dry ground the car settles just under the top speed its settings promise
// (the speedometer is scaled to that figure, so the needle never runs off the dial).
TEST(SimTopSpeed, ReachedJustUnderTheEstimate) {
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kGearModeRequest, Bus::kGearModeD);
  d.run(0.5);
  d.input(Bus::kThrottle, 10000);
  double top = 0;
  d.run(90, [&] { top = std::max(top, d.model.forwardSpeed()); });
  const double estimate = d.model.settings().estimatedTopSpeed();
  EXPECT_LE(top, estimate);
  EXPECT_GT(top, estimate * 0.93);
}

}  // namespace
}  // namespace g51
