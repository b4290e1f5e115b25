// The simulation side of the channel contract: every VehicleChannel item the kit reads is
// published each step with its scale and codes, and what the kit writes is what the next
// integration step uses.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/platform/vehicle_sim/SimTestDriver.h"

namespace g51 {
namespace {

using test::Bus;
using test::SimTestDriver;

// Rounds to the nearest integer, with halves away from zero, so a forward and a reverse speed of
// the same size give mirrored codes: 12.3456 m/s at scale 1000 becomes 12346 and -12.3456 becomes
// -12346. The product has to fit in int32_t.
int32_t scaled(double v, double scale) { return static_cast<int32_t>(std::lround(v * scale)); }

// Each published item against the model's own figure for it, in several driving states.
void expectPublishedWithScales(const SimTestDriver& d) {
  // The comparisons below allow no tolerance, so call this straight after a step. If the model's
  // state changes after its last publish, the getters and the bus no longer describe the same
  // moment.
  const SimVehicleModel& m = d.model;
  EXPECT_EQ(d.vehicle(Bus::kSpeed), scaled(m.forwardSpeed(), 1000));
  EXPECT_EQ(d.vehicle(Bus::kEngineRpm), scaled(m.engineRpm(), 1000));
  EXPECT_EQ(d.vehicle(Bus::kEngineStalled), m.engine().stalled() ? 1 : 0);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), m.engine().running() ? 1 : 0);
  EXPECT_EQ(d.vehicle(Bus::kEngineLoad), scaled(m.engine().load(), 1000));
  // A torque converter has no disengagement to report and publishes a negative code instead. Just
  // the sign is checked, because a friction clutch publishes 0 to 1000 and can't be mistaken for
  // it.
  if (m.clutchType() == ClutchType::TorqueConverter)
    EXPECT_LT(d.vehicle(Bus::kClutchDisengagement), 0);
  else
    EXPECT_EQ(d.vehicle(Bus::kClutchDisengagement), scaled(m.clutchDisengagement(), 1000));
  EXPECT_EQ(d.vehicle(Bus::kEngagedGear), m.gearbox().engagedGear());
  // The enum is cast without a lookup table, so the gearbox mode's numeric values have to stay
  // equal to the bus gear mode codes.
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), static_cast<int>(m.gearbox().mode()));
  EXPECT_EQ(d.vehicle(Bus::kGearShifting), m.gearbox().shifting() ? 1 : 0);
  // Steering uses a scale of 10000, the same as the steering input, unlike the 1000 of the other
  // scaled items. Full lock is therefore 10000 on both sides.
  EXPECT_EQ(d.vehicle(Bus::kAidedSteering), scaled(m.aidedSteering(), 10000));
}

TEST(SimBusContract, InitialStateIsPublishedBeforeTheFirstStep) {
  SimVehicleModel model;  // automatic, torque converter, key off
  model.initialize();
  const auto& bus = model.bus();
  // No step has run yet, so initialize() itself has to fill both channels. Otherwise a reader
  // would see leftover defaults before the first step.
  EXPECT_EQ(bus.read(Bus::kInputChannel, Bus::kIgnitionKey), Bus::kIgnitionOff);
  EXPECT_EQ(bus.read(Bus::kInputChannel, Bus::kGearModeRequest), Bus::kGearModeP);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, Bus::kEngagedGearMode), Bus::kGearModeP);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, Bus::kEngineRunning), 0);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, Bus::kEngineRpm), 0);
  EXPECT_LT(bus.read(Bus::kVehicleChannel, Bus::kClutchDisengagement), 0);
  // A lower bound, because the channel may be sized larger than the kit needs.
  EXPECT_GE(bus.size(Bus::kVehicleChannel), Bus::kMinVehicleItems);

  // A vehicle that starts with its engine running needs matching inputs as well. If the key item
  // were still Off, the first step would read that and stop the engine.
  SimVehicleModel manual(test::runningManual(true));
  manual.initialize();
  EXPECT_EQ(manual.bus().read(Bus::kInputChannel, Bus::kIgnitionKey), Bus::kIgnitionOn);
  EXPECT_EQ(manual.bus().read(Bus::kVehicleChannel, Bus::kEngagedGearMode), Bus::kGearModeM);
  EXPECT_EQ(manual.bus().read(Bus::kVehicleChannel, Bus::kEngineRunning), 1);
}

TEST(SimBusContract, EveryKitItemIsPublishedWithItsScaleWhileDriving) {
  SimTestDriver d(test::runningAutomatic());
  d.run(0.5);
  {
    SCOPED_TRACE("idling in P");
    expectPublishedWithScales(d);
    EXPECT_NEAR(d.rpm(), 800, 60);
  }
  ASSERT_TRUE(d.reachSpeedInDrive(15));
  // Throttle at 60 percent and steering at 40 percent to the left. Positive steering is to the
  // right, so the aided value checked below has to come out negative.
  d.input(Bus::kThrottle, 6000);
  d.input(Bus::kSteering, -4000);
  d.run(1.0);
  {
    SCOPED_TRACE("cornering in D");
    expectPublishedWithScales(d);
    EXPECT_GT(d.speed(), 10);
    EXPECT_GE(d.vehicle(Bus::kEngagedGear), 2);
    EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeD);
    EXPECT_LT(d.vehicle(Bus::kAidedSteering), 0);
    EXPECT_GT(d.vehicle(Bus::kEngineLoad), 500);
  }
  d.input(Bus::kThrottle, 0);
  d.input(Bus::kSteering, 0);
  d.input(Bus::kGearModeRequest, Bus::kGearModeR);
  d.input(Bus::kBrake, 10000);
  // The gearbox doesn't reach reverse at once, so the car is braked with the throttle closed until
  // the engaged gear reads -1. Opening the throttle earlier would drive the car in whichever gear
  // was still engaged.
  ASSERT_TRUE(d.runUntil(10, [&] { return d.vehicle(Bus::kEngagedGear) == -1; }));
  d.input(Bus::kBrake, 0);
  d.input(Bus::kThrottle, 5000);
  d.run(2.0);
  {
    SCOPED_TRACE("reversing");
    expectPublishedWithScales(d);
    // At scale 1000 this means faster than 1 m/s backwards, so a value that is merely rounding
    // noise around zero can't pass.
    EXPECT_LT(d.vehicle(Bus::kSpeed), -1000) << "reversing publishes a negative speed";
    EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeR);
  }
}

TEST(SimBusContract, FrictionClutchPublishesItsDisengagement) {
  // Manual box in neutral: the pedal alone sets how far the clutch is open.
  SimTestDriver d(test::runningManual(true));
  struct Case { int32_t pedal; int32_t published; };
  // The pedal runs 0 to 10000 and the published item 0 to 1000, so 2500 gives 250. A pedal of
  // 20000 is held to full travel and gives 1000, not 2000.
  for (const Case& c : {Case{0, 0}, Case{2500, 250}, Case{10000, 1000}, Case{20000, 1000}}) {
    d.input(Bus::kClutch, c.pedal);
    d.run(0.02);
    EXPECT_EQ(d.vehicle(Bus::kClutchDisengagement), c.published) << "pedal " << c.pedal;
  }
  // The controller switching to a torque converter leaves no clutch lock to show.
  d.model.setClutchType(ClutchType::TorqueConverter);
  d.run(0.02);
  EXPECT_LT(d.vehicle(Bus::kClutchDisengagement), 0);
}

TEST(SimBusContract, AKitWriteIsReadByTheNextIntegrationStep) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(20));
  // The aids panel writes straight into the settings array; steering aid off passes the
  // driver's steering through unchanged, on reduces it at this speed.
  auto settings = d.model.bus().channel(Bus::kSettingsChannel);
  // The view taken above writes directly into the bus storage, with no call to tell the model. It
  // is used again after a step, so the channel has to keep its storage while the model runs.
  settings[Bus::kSteeringAidOverride] = Bus::kOverrideForcedOff;
  d.input(Bus::kSteering, 5000);
  d.model.step(SimTestDriver::kStep);
  // Exact equality after a single step shows that the override was read in that step and that no
  // smoothing delays the steering.
  EXPECT_EQ(d.vehicle(Bus::kAidedSteering), 5000);

  settings[Bus::kSteeringAidOverride] = Bus::kOverrideNone;
  d.model.step(SimTestDriver::kStep);
  EXPECT_GT(d.vehicle(Bus::kAidedSteering), 0);
  // 2500 is half of the 5000 requested, which leaves room for tuning the aid while still proving
  // that it cut the lock.
  EXPECT_LT(d.vehicle(Bus::kAidedSteering), 2500) << "the aid limits lock at 20 m/s";
}

TEST(SimBusContract, CallbacksRunBeforeEachIntegrationStepAndSeeTheLastPublish) {
  SimVehicleSettings s = test::runningAutomatic();
  s.integrationStep = 0.005;  // four integration steps per 20 ms physics step
  SimTestDriver d(s);
  std::vector<double> times;
  const auto h = d.model.addBeforeIntegrationStep([&] { times.push_back(d.model.time()); });
  d.model.step(0.02);
  ASSERT_EQ(times.size(), 4u);
  // Each callback runs before its integration step advances the clock, so the times are step
  // starts: 0, 0.005, 0.010 and 0.015. The end time of 0.02 appears only after step() returns.
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.005 * double(i), 1e-12);
  EXPECT_NEAR(d.model.time(), 0.02, 1e-12);

  // A write made from the callback is what that same integration step reads: the ignition
  // key turned off inside the first callback stops the engine within this physics step.
  EXPECT_TRUE(d.model.removeBeforeIntegrationStep(h));
  EXPECT_FALSE(d.model.removeBeforeIntegrationStep(h)) << "a handle is removed once";
  // The key is written in the first of four callbacks, leaving the rest of the physics step for
  // the engine to react. The count still has to reach 4, so switching off doesn't cut the
  // integration short.
  int calls = 0;
  d.model.addBeforeIntegrationStep([&] {
    if (calls++ == 0) d.input(Bus::kIgnitionKey, Bus::kIgnitionOff);
  });
  d.model.step(0.02);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 0);
}

TEST(SimBusContract, CallbacksMayRemoveThemselvesAndAThrowingOneIsReported) {
  SimTestDriver d(test::runningAutomatic());
  int selfRemoving = 0, after = 0;
  // The handle exists only once add has returned, so the variable is declared first and captured
  // by reference. It is already assigned when the callback first runs inside step().
  EventHandle self;
  self = d.model.addBeforeIntegrationStep([&] {
    ++selfRemoving;
    d.model.removeBeforeIntegrationStep(self);
  });
  d.model.addBeforeIntegrationStep([&] {
    // A widget reading past a short channel: the bus throws out_of_range.
    (void)d.model.bus().read(Bus::kVehicleChannel, 1000);
  });
  // Registered after the throwing callback on purpose: its count shows whether an exception ends
  // the round early.
  d.model.addBeforeIntegrationStep([&] { ++after; });
  std::vector<std::string> errors;
  d.model.setCallbackErrorHandler([&](const std::exception& e) { errors.push_back(e.what()); });

  const double before = d.model.time();
  d.model.step(0.02);
  EXPECT_EQ(selfRemoving, 1);
  // Ten calls in 0.02 s means these settings integrate in steps of 0.002 s. Changing that step
  // changes this count and the error count below.
  EXPECT_EQ(after, 10) << "every integration step still runs the later callbacks";
  ASSERT_EQ(errors.size(), 10u);
  EXPECT_NE(errors[0].find("item 1000"), std::string::npos) << errors[0];
  EXPECT_NEAR(d.model.time(), before + 0.02, 1e-12) << "the step itself completed";
  // Three callbacks were added and one removed itself. Throwing doesn't unregister a callback, so
  // the other two remain.
  EXPECT_EQ(d.model.beforeIntegrationStepCount(), 2u);

  // Without an error handler the exception leaves the step for the engine to log.
  d.model.setCallbackErrorHandler({});
  // The throwing callback is still registered, so with the handler cleared the next step has to
  // let its exception through.
  EXPECT_THROW(d.model.step(0.02), std::out_of_range);
}

TEST(SimBusContract, PausedVehicleKeepsItsTimeAndItsBus) {
  SimTestDriver d(test::runningAutomatic());
  ASSERT_TRUE(d.reachSpeedInDrive(10));
  d.model.setPaused(true);
  const double time = d.model.time();
  const int32_t speed = d.vehicle(Bus::kSpeed);
  int calls = 0;
  d.model.addBeforeIntegrationStep([&] { ++calls; });
  // Full throttle is written while paused, so any integration step that slipped through would show
  // up as a changed speed, time or call count.
  d.input(Bus::kThrottle, 10000);
  d.run(1.0);
  // Exact comparison of doubles is right here, since a paused model must not touch its clock at
  // all.
  EXPECT_EQ(d.model.time(), time);
  EXPECT_EQ(d.vehicle(Bus::kSpeed), speed);
  EXPECT_EQ(calls, 0);
  d.model.setPaused(false);
  d.run(0.2);
  EXPECT_GT(d.model.time(), time);
  EXPECT_GT(calls, 0);
}

TEST(SimBusContract, OddBusValuesAreSafe) {
  // Whatever integer sits in an input item, the model clamps or ignores it.
  SimTestDriver d(test::runningAutomatic());
  d.input(Bus::kThrottle, INT32_MAX);
  // INT32_MIN has no positive counterpart in int32_t, so the clamp can't negate it or take its
  // absolute value first. It has to end at -10000, full left lock, as checked below.
  d.input(Bus::kSteering, INT32_MIN);
  d.input(Bus::kGearModeRequest, 77);
  d.input(Bus::kRetarder, INT32_MAX);
  // Not a known key position. The engine has to be running still at the end, so the value is
  // ignored and not taken as Off.
  d.input(Bus::kIgnitionKey, 5);
  d.input(SimVehicleModel::kGearShiftRequest, INT32_MIN);
  d.setting(Bus::kAbsOverride, -9);
  d.setting(Bus::kDrivelineLockOverride, 1234);
  d.run(1.0);
  EXPECT_EQ(d.vehicle(Bus::kEngagedGearMode), Bus::kGearModeP) << "unknown mode ignored";
  EXPECT_EQ(d.vehicle(Bus::kAidedSteering), -10000);
  // A shift request is an event and not a level: the model resets the item to 0 once it has read
  // it, or the same request would shift again on the next step.
  EXPECT_EQ(d.inputItem(SimVehicleModel::kGearShiftRequest), 0) << "a shift request is taken";
  EXPECT_TRUE(std::isfinite(d.model.engineRpm()));
  EXPECT_EQ(d.vehicle(Bus::kEngineRunning), 1);
}

TEST(SimVehicleSettingsCheck, BadValuesAreRejectedWithTheirName) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(SimVehicleSettings&);
  };
  // Every row spoils one field of otherwise default settings, so the name in the message can be
  // tied to that field. Examples are a torque curve whose rpm points run backwards and a front
  // torque share of 1.5, above the whole.
  const Case cases[] = {
      {"integrationStep", [](SimVehicleSettings& s) { s.integrationStep = 0; }},
      {"bus channels", [](SimVehicleSettings& s) { s.vehicleItems = 21; }},
      {"torque curve", [](SimVehicleSettings& s) { s.engine.torqueCurve = {{2000, 100}, {1000, 90}}; }},
      {"stallRpm", [](SimVehicleSettings& s) { s.engine.stallRpm = 900; }},
      {"forward ratios", [](SimVehicleSettings& s) { s.gearbox.forwardRatios = {2.0, 3.0}; }},
      {"frontTorqueShare", [](SimVehicleSettings& s) { s.driveline.frontTorqueShare = 1.5; }},
      {"peakSlip", [](SimVehicleSettings& s) { s.tyre.peakSlip = 0; }},
      {"mass", [](SimVehicleSettings& s) { s.chassis.mass = -1; }},
      {"clutchType", [](SimVehicleSettings& s) { s.clutchType = static_cast<ClutchType>(2); }},
  };
  for (const Case& c : cases) {
    SimVehicleSettings s;
    c.spoil(s);
    try {
      SimVehicleModel model(s);
      // A non-fatal failure, so the remaining rows are still tried.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
  // The default settings have to be valid, or the rows above could be rejected for a reason other
  // than the spoiled field.
  EXPECT_NO_THROW(SimVehicleModel{SimVehicleSettings{}});
}

}  // namespace
}  // namespace g51
