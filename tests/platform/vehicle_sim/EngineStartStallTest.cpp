// Starting the engine with the ignition key, and stalling it on the clutch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/platform/vehicle_sim/SimTestDriver.h"

namespace g51 {
namespace {

using test::Bus;
using test::SimTestDriver;

TEST(SimEngineStart, TwoStartPressesFromOffCrankAndStartTheEngine) {
  SimTestDriver d;  // key off, engine off
  d.run(0.5);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);
  EXPECT_EQ(d.rpm(), 0);

  // First press: Off -> Acc-On. Nothing turns yet.
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  d.run(0.5);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);
  EXPECT_EQ(d.rpm(), 0);

  // Second press, held: Start. The starter cranks first; the engine fires after a while.
  d.input(Bus::kIgnitionKey, Bus::kIgnitionStart);
  double crankRpm = 0;
  // Together with the peak rpm this separates cranking from firing: in the first tenth of a second
  // the engine has to turn without counting as running.
  bool ranDuringFirstTenth = false;
  d.run(0.1, [&] {
    crankRpm = std::max(crankRpm, d.rpm());
    ranDuringFirstTenth = ranDuringFirstTenth || d.vehicle(Bus::kEngineRunning) != 0;
  });
  EXPECT_GT(crankRpm, 20) << "the starter turns the engine";
  EXPECT_FALSE(ranDuringFirstTenth) << "it cranks before it fires";
  // The key stays on Start during this wait, so the time cranked above counts towards firing.
  EXPECT_TRUE(d.runUntil(1.5, [&] { return d.vehicle(Bus::kEngineRunning) != 0; }));

  // Key released: back to Acc-On; the engine settles at idle.
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  // Two seconds let the engine flare after firing and fall back to the configured idle speed
  // before the rpm is compared.
  d.run(2.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);
  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), 0);
  EXPECT_NEAR(d.rpm(), d.model.settings().engine.idleRpm, 60);

  // Key off stops it.
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOff);
  d.run(3.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);
  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), 0) << "switching off is not a stall";
  EXPECT_LT(d.rpm(), 50);
}

TEST(SimEngineStart, ATapOnStartIsTooShortAndStartWithTheKeyOffDoesNothing) {
  SimTestDriver d;
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  d.run(0.1);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionStart);
  // The same tenth of a second that only cranks the engine in the test above. Releasing the key
  // then must end the attempt, not leave the starter turning.
  d.run(0.1);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  d.run(2.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);

  // A throttle alone, key on, never starts it either.
  d.input(Bus::kThrottle, 10000);
  d.run(1.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);
  // Exactly zero, so the short crank has died away completely and the throttle has added nothing.
  EXPECT_EQ(d.rpm(), 0);
}

struct StarterCase {
  const char* name;
  GearboxType gearbox;
  ClutchType clutch;
  int32_t gearMode;  ///< requested of an automatic
  int shift;         ///< gear steps of a manual
  int32_t clutchPedal;
  bool starts;
};

class SimStarterInterlock : public ::testing::TestWithParam<StarterCase> {};

// The key held on Start for two seconds from the gearbox's state: only an open driveline
// lets the starter turn, so the car never moves off on the starter.
TEST_P(SimStarterInterlock, CranksOnlyWithTheDrivelineOpen) {
  const StarterCase c = GetParam();
  SimVehicleSettings s;
  s.gearboxType = c.gearbox;
  s.clutchType = c.clutch;
  SimTestDriver d(s);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  // Both kinds of gear request are written for every row. The table gives automatics a shift of 0,
  // and manuals select their gear through the shift request.
  d.input(Bus::kGearModeRequest, c.gearMode);
  d.input(SimVehicleModel::kGearShiftRequest, c.shift);
  d.input(Bus::kClutch, c.clutchPedal);
  // The gear and the clutch have to settle before the key goes to Start, otherwise the starter
  // could turn in the moment before the gear engages.
  d.run(1.0);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionStart);
  d.run(2.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), c.starts ? 1 : 0);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  d.run(2.0);
  // Checked two seconds after the key is released, so it also covers an engine that did start and
  // now idles with the driveline open.
  EXPECT_LT(std::abs(d.model.forwardSpeed()), 0.05) << "the car stays where it stood";
  if (!c.starts) {
    // Zero rpm shows that the starter itself was held back, as opposed to an engine that cranked
    // and failed to fire.
    EXPECT_EQ(d.rpm(), 0) << "the starter never turned";
  }
}

constexpr auto kAuto = GearboxType::Automatic;
constexpr auto kManual = GearboxType::Manual;
constexpr auto kConverter = ClutchType::TorqueConverter;
constexpr auto kDisc = ClutchType::FrictionDisc;

// The manual rows in first gear locate the threshold: a pedal at 10000 opens the driveline and
// 5000 doesn't. The converter row holds the pedal fully down and still must not crank, because
// there is no disc for the pedal to open.
INSTANTIATE_TEST_SUITE_P(
    GearboxStates, SimStarterInterlock,
    ::testing::Values(StarterCase{"AutomaticInP", kAuto, kConverter, Bus::kGearModeP, 0, 0, true},
                      StarterCase{"AutomaticInN", kAuto, kConverter, Bus::kGearModeN, 0, 0, true},
                      StarterCase{"AutomaticInD", kAuto, kConverter, Bus::kGearModeD, 0, 0, false},
                      StarterCase{"AutomaticInR", kAuto, kConverter, Bus::kGearModeR, 0, 0, false},
                      StarterCase{"ManualInNeutral", kManual, kDisc, Bus::kGearModeM, 0, 0, true},
                      StarterCase{"ManualInFirstClutchUp", kManual, kDisc, Bus::kGearModeM, 1, 0, false},
                      StarterCase{"ManualInFirstClutchDown", kManual, kDisc, Bus::kGearModeM, 1, 10000, true},
                      StarterCase{"ManualInFirstClutchHalfway", kManual, kDisc, Bus::kGearModeM, 1, 5000, false},
                      StarterCase{"ConverterManualInFirst", kManual, kConverter, Bus::kGearModeM, 1, 10000, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StallCase {
  bool canStall;
  bool stalls;
};

class SimEngineStall : public ::testing::TestWithParam<StallCase> {};

TEST_P(SimEngineStall, LettingTheClutchOutInGearAtStandstill) {
  const StallCase c = GetParam();
  SimTestDriver d(test::runningManual(c.canStall));
  d.input(Bus::kClutch, 10000);
  d.input(Bus::kBrake, 3000);  // standing still, foot on the brake
  d.run(0.3);
  // One step up from neutral selects first gear. The clutch is already down, so the engine isn't
  // loaded while the gear goes in.
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.run(0.5);
  // Fatal checks, because without first gear engaged and a running engine the clutch release below
  // would prove nothing.
  ASSERT_EQ(d.vehicle(Bus::kEngagedGear), 1);
  ASSERT_EQ(d.vehicle(Bus::kEngineRunning), 1);

  // Clutch out over a tenth of a second, no throttle.
  double lowestRpm = 1e9;
  // Four pedal positions held for 0.02 s each bring the clutch up in 0.08 s, with the last one
  // fully released.
  for (int32_t pedal : {7500, 5000, 2500, 0}) {
    d.input(Bus::kClutch, pedal);
    d.run(0.02);
  }
  // The observer keeps the lowest rpm of these three seconds. Its huge starting value is replaced
  // by the first sample.
  d.run(3.0, [&] { lowestRpm = std::min(lowestRpm, d.rpm()); });

  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), c.stalls ? 1 : 0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), c.stalls ? 0 : 1);
  const double stallRpm = d.model.settings().engine.stallRpm;
  if (c.stalls) {
    EXPECT_LT(d.rpm(), 50);
  } else {
    // The clutch may let the engine dip slightly under load, so 10 percent below the stall speed
    // is tolerated.
    EXPECT_GE(lowestRpm, stallRpm * 0.9) << "the clutch slips instead of pulling it down";
  }
}

INSTANTIATE_TEST_SUITE_P(CanStallOnOrOff, SimEngineStall,
                         ::testing::Values(StallCase{true, true}, StallCase{false, false}),
                         [](const auto& info) {
                           // Names the runs by the flag, so a failure shows at once which setting
                           // broke.
                           return std::string(info.param.canStall ? "CanStall" : "CannotStall");
                         });

TEST(SimEngineStall, AStalledEngineRestartsWithTheClutchDown) {
  SimTestDriver d(test::runningManual(true));
  d.input(Bus::kClutch, 10000);
  d.input(Bus::kBrake, 10000);
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.run(0.5);
  // The clutch is dropped in one go with the car held on the brake, which stalls the engine.
  d.input(Bus::kClutch, 0);
  ASSERT_TRUE(d.runUntil(2.0, [&] { return d.vehicle(Bus::kEngineStalled) != 0; }));

  // First gear is still engaged after the stall, so the clutch has to go down again first or the
  // starter interlock would block the crank.
  d.input(Bus::kClutch, 10000);
  d.input(Bus::kIgnitionKey, Bus::kIgnitionStart);
  d.run(0.04);
  // The flag clears while the starter is still turning, before the engine has to be running, so
  // the two states are waited for separately.
  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), 0) << "cranking clears the stall";
  ASSERT_TRUE(d.runUntil(2.0, [&] { return d.vehicle(Bus::kEngineRunning) != 0; }));
  d.input(Bus::kIgnitionKey, Bus::kIgnitionOn);
  d.run(1.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);
}

TEST(SimEngineStall, TheControllerFlagDecidesAtRunTime) {
  // The same vehicle, configured able to stall, switched by the controller before moving off.
  SimTestDriver d(test::runningManual(true));
  // Set on the finished model, so it has to win over the value in the settings the model was built
  // from.
  d.model.setEngineCanStall(false);
  d.input(Bus::kClutch, 10000);
  d.input(Bus::kBrake, 10000);
  d.input(SimVehicleModel::kGearShiftRequest, 1);
  d.run(0.5);
  // The same clutch drop stalls an identical vehicle in the test above within two seconds, so
  // three seconds of running can be put down to the flag.
  d.input(Bus::kClutch, 0);
  d.run(3.0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);
  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), 0);
}

}  // namespace
}  // namespace g51
