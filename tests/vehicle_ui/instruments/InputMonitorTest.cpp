// The input monitor's bars, read in step with the simulation, and the configuration-only panels.
#include "vehicle_ui/instruments/InputMonitor.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/Palette.h"
#include "tests/vehicle_ui/instruments/KitTestVehicle.h"
#include "vehicle_ui/instruments/DeviceDebugInfo.h"
#include "vehicle_ui/instruments/ForceFeedbackMonitor.h"
#include "vehicle_ui/instruments/TelemetryChartToolbar.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

using kit_test::Bus;
using kit_test::SteppedVehicle;

// Checks bars that show a vehicle's inputs and state, and three panels that only hold
// configuration. The monitor attaches a callback to the vehicle's beforeIntegrationStep event
// while it is enabled, and that callback reads the bus and fills the bars. Most tests therefore
// write bus items, set the bars to a known value and call integrate() themselves, since frames
// alone change nothing while the vehicle is not running. The enumerators index both the name table
// and the fixture's array of images, so all three must keep the same order.
enum Bar { Throttle, Brake, Clutch, SteerLeft, SteerRight, Handbrake, Load, ClutchLock, AidedLeft, AidedRight, kBars };
const char* const kBarNames[kBars] = {"throttleBar",  "brakeBar",      "clutchBar",       "steerLeftBar",
                                      "steerRightBar", "handbrakeBar", "engineLoadBar",   "clutchLockBar",
                                      "aidedSteerLeftBar", "aidedSteerRightBar"};

// SetUp() wires a complete monitor before each test. The bars array keeps its pointers when a test
// clears a field of the monitor, so a bar that is no longer connected can still be checked for
// changes.
struct InputMonitorFixture : ::testing::Test {
  test::TestRuntime rt;
  SteppedVehicle* vehicle = nullptr;
  InputMonitor* monitor = nullptr;
  std::array<Image*, kBars> bars{};

  void SetUp() override {
    Scene& s = rt.scene();
    // The monitor joins the vehicle's event when it is enabled, so its vehicle field must be set
    // by then. The batch delays enabling until endBatch().
    s.beginBatch();
    vehicle = &s.createObject("Vehicle").addComponent<SteppedVehicle>();
    vehicle->running = false;  // the test says when the simulation steps
    SceneObject& o = s.createObject("InputMonitor");
    monitor = &o.addComponent<InputMonitor>();
    monitor->vehicle = vehicle;
    for (int i = 0; i < kBars; ++i) {
      bars[i] = &s.createObject(kBarNames[i], &o).addComponent<Image>();
      bars[i]->fillMethod = FillMethod::Horizontal;
    }
    Image* const* b = bars.data();
    monitor->throttleBar = b[Throttle];
    monitor->brakeBar = b[Brake];
    monitor->clutchBar = b[Clutch];
    monitor->steerLeftBar = b[SteerLeft];
    monitor->steerRightBar = b[SteerRight];
    monitor->handbrakeBar = b[Handbrake];
    monitor->engineLoadBar = b[Load];
    monitor->clutchLockBar = b[ClutchLock];
    monitor->aidedSteerLeftBar = b[AidedLeft];
    monitor->aidedSteerRightBar = b[AidedRight];
    s.endBatch();
  }
  void setAllBars(float v) {
    for (auto* b : bars) b->setFillAmount(v);
  }
};

TEST_F(InputMonitorFixture, BarsShowTheBusScaledAndSplitBySide) {
  struct Case {
    int32_t throttle, brake, clutch, steering, handbrake, load, disengagement, aided;
    std::array<float, kBars> fill;
  };
  // Driver inputs and aided steering are divided by 10000, engine load and clutch disengagement by
  // 1000. Steering is split by sign: -5000 fills the left bar to 0.5 and empties the right one.
  // The clutch lock bar shows the opposite of disengagement, so 250 gives 0.75. Everything is
  // limited to 0 to 1: a load of 1500 gives 1, a throttle of -100 gives 0.
  const Case cases[] = {
      {10000, 0, 5000, -5000, 2500, 500, 0, 10000, {1, 0, 0.5f, 0.5f, 0, 0.25f, 0.5f, 1, 0, 1}},
      {2000, 7000, 0, 10000, 0, 1500, 1000, -2500, {0.2f, 0.7f, 0, 0, 1, 0, 1, 0, 0.25f, 0}},
      {0, 10000, 10000, 0, 10000, 0, 250, 0, {0, 1, 1, 0, 0, 1, 0, 0.75f, 0, 0}},
      {-100, 12000, 1, -10000, 1, -50, -1, -10000, {0, 1, 0.0001f, 1, 0, 0.0001f, 0, 0, 1, 0}},
      {5000, 5000, 5000, 3000, 5000, 1000, -250, 3000, {0.5f, 0.5f, 0.5f, 0, 0.3f, 0.5f, 1, 0, 0, 0.3f}},
  };
  for (const Case& c : cases) {
    vehicle->input(Bus::kThrottle) = c.throttle;
    vehicle->input(Bus::kBrake) = c.brake;
    vehicle->input(Bus::kClutch) = c.clutch;
    vehicle->input(Bus::kSteering) = c.steering;
    vehicle->input(Bus::kHandbrake) = c.handbrake;
    vehicle->state(Bus::kEngineLoad) = c.load;
    vehicle->state(Bus::kClutchDisengagement) = c.disengagement;
    vehicle->state(Bus::kAidedSteering) = c.aided;
    // No case expects 0.123, so a bar that the update fails to write, even one that should be 0,
    // is noticed.
    setAllBars(0.123f);
    vehicle->integrate();
    for (int i = 0; i < kBars; ++i)
      EXPECT_NEAR(bars[i]->fillAmount(), c.fill[i], 1e-6) << kBarNames[i] << " with steering " << c.steering;
  }
}

TEST_F(InputMonitorFixture, UpdatesInStepWithTheSimulationNotWithFrames) {
  vehicle->input(Bus::kThrottle) = 10000;
  setAllBars(0.5f);
  // Frames pass but the vehicle does not step, so the full throttle on the bus must not reach the
  // bar yet.
  for (int i = 0; i < 3; ++i) rt.frame(0.02f);
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 0.5f) << "no integration step ran";
  vehicle->integrate();
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 1.0f);
  vehicle->running = true;
  vehicle->input(Bus::kThrottle) = 3000;
  rt.frame(0.02f);
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 0.3f);
}

TEST_F(InputMonitorFixture, DisablingDetachesExactlyItsOwnCallback) {
  int others = 0;
  EventHandle other = vehicle->beforeIntegrationStep().add([&] { ++others; });
  // One callback belongs to the fixture's monitor, the other to this test. The second is there to
  // show that disabling removes by handle and does not clear the whole event.
  ASSERT_EQ(vehicle->beforeIntegrationStep().size(), 2u);
  monitor->setEnabled(false);
  EXPECT_EQ(vehicle->beforeIntegrationStep().size(), 1u);
  EXPECT_TRUE(vehicle->beforeIntegrationStep().isAttached(other));
  vehicle->input(Bus::kThrottle) = 10000;
  setAllBars(0);
  vehicle->integrate();
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 0.0f);
  EXPECT_EQ(others, 1);

  // If enabling attached without detaching on disable, this sequence would leave extra callbacks
  // behind and the size would exceed 2.
  monitor->setEnabled(true);
  monitor->setEnabled(false);
  monitor->setEnabled(true);
  EXPECT_EQ(vehicle->beforeIntegrationStep().size(), 2u) << "joined once, not once per enable";
  vehicle->integrate();
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 1.0f);

  monitor->object().setActive(false);
  EXPECT_EQ(vehicle->beforeIntegrationStep().size(), 1u) << "deactivating the object disables too";
}

TEST_F(InputMonitorFixture, WithoutAVehicleItNeverUpdatesAndDoesNotLookForOne) {
  Scene& s = rt.scene();
  s.beginBatch();
  // Placed below a vehicle on purpose: the dashboard would find it among its parents, whereas the
  // input monitor has to leave its field null.
  auto& lone = s.createObject("Lone", &vehicle->object()).addComponent<InputMonitor>();
  Image& bar = s.createObject("throttleBar", &lone.object()).addComponent<Image>();
  lone.throttleBar = &bar;
  s.endBatch();
  EXPECT_EQ(lone.vehicle, nullptr);
  EXPECT_EQ(vehicle->beforeIntegrationStep().size(), 1u) << "only the fixture's monitor";
  bar.setFillAmount(0.4f);
  vehicle->input(Bus::kThrottle) = 10000;
  // Called directly because without a vehicle there is no event to trigger it. It must return
  // without touching the bar.
  lone.UpdateInput();
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);
  lone.setEnabled(false);  // nothing to detach
}

TEST_F(InputMonitorFixture, MissingBarsAreSkipped) {
  monitor->throttleBar = nullptr;
  monitor->clutchLockBar = nullptr;
  rt.scene().destroyImmediate(bars[Brake]->object());
  vehicle->input(Bus::kThrottle) = 10000;
  vehicle->input(Bus::kSteering) = 10000;
  setAllBars(0.5f);
  // The step has to get past the missing bars and still write the others; the right steering bar
  // reaching 1 shows that it did.
  vehicle->integrate();
  EXPECT_FLOAT_EQ(bars[Throttle]->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(bars[ClutchLock]->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(bars[SteerRight]->fillAmount(), 1.0f);
  EXPECT_FALSE(rt.log().contains("failed", LogLevel::Error));
}

TEST_F(InputMonitorFixture, AShortVehicleChannelStopsTheUpdateBeforeAnyBarAndTheStepGoesOn) {
  // 21 items are numbered 0 to 20, so item 21 is the first one out of range.
  vehicle->bus() = VehicleStateBus(Bus::kMinInputItems, 21, Bus::kMinSettingsItems);  // no item 21
  vehicle->input(Bus::kThrottle) = 10000;
  setAllBars(0.5f);
  double before = vehicle->simulationTime();
  vehicle->integrate();
  // The exception is caught and logged around the callback, so it does not reach the vehicle's
  // integration step, and the simulation time still advances.
  EXPECT_TRUE(rt.log().contains("UpdateInput of InputMonitor on \"InputMonitor\" failed", LogLevel::Error));
  EXPECT_TRUE(rt.log().contains("item 21", LogLevel::Error));
  // The throttle could be read from this bus, yet its bar is unchanged too. All values must
  // therefore be read before the first bar is written, so the monitor never shows a half-updated
  // set.
  for (int i = 0; i < kBars; ++i) EXPECT_FLOAT_EQ(bars[i]->fillAmount(), 0.5f) << kBarNames[i];
  EXPECT_GT(vehicle->simulationTime(), before) << "the simulation step was not cut short";
}

TEST(PassivePanels, CarryTheirDefaults) {
  // The panels are created on their own, outside a scene, so the values seen here come from
  // construction alone.
  ForceFeedbackMonitor ffb;
  EXPECT_EQ(ffb.saturationColor, Palette::accentRed);
  EXPECT_EQ(ffb.vehicle, nullptr);
  EXPECT_EQ(ffb.steeringForceBar, nullptr);

  DeviceDebugInfo debug;
  EXPECT_EQ(debug.axis1, nullptr);
  EXPECT_EQ(debug.buttons, nullptr);

  TelemetryChartToolbar bar;
  EXPECT_EQ(bar.onPressColor.toHex(), "#838383");
  EXPECT_EQ(bar.onPressColor.a, 1.0f);
  EXPECT_EQ(bar.startText, "START");
  EXPECT_EQ(bar.stopText, "STOP");
  EXPECT_EQ(bar.maximizeText, "\xEF\x81\xA5");  // U+F065 in UTF-8
  EXPECT_EQ(bar.minimizeText, "\xEF\x81\xA6");  // U+F066
  EXPECT_EQ(bar.close, nullptr);
}

TEST(PassivePanels, HaveNoBehaviourInAScene) {
  test::TestRuntime rt;
  Scene& s = rt.scene();
  s.beginBatch();
  auto& vehicle = s.createObject("Vehicle").addComponent<SteppedVehicle>();
  SceneObject& panel = s.createObject("Panel");
  auto& ffb = panel.addComponent<ForceFeedbackMonitor>();
  ffb.vehicle = &vehicle;
  auto& force = s.createObject("steeringForceBar", &panel).addComponent<Image>();
  ffb.steeringForceBar = &force;
  auto& debug = panel.addComponent<DeviceDebugInfo>();
  debug.vehicle = &vehicle;
  auto& axis = s.createObject("axis1", &panel).addComponent<Text>();
  axis.text = "axis";
  debug.axis1 = &axis;
  auto& toolbar = panel.addComponent<TelemetryChartToolbar>();
  auto& startStop = s.createObject("startStopText", &panel).addComponent<Text>();
  toolbar.startStopText = &startStop;
  s.endBatch();
  // Bar and text get values of their own and the steering input is set to full. Any update in the
  // five frames below would be likely to overwrite them.
  force.setFillAmount(0.3f);
  vehicle.input(Bus::kSteering) = 10000;
  for (int i = 0; i < 5; ++i) rt.frame(0.02f);
  EXPECT_FLOAT_EQ(force.fillAmount(), 0.3f);
  EXPECT_EQ(axis.text, "axis");
  EXPECT_EQ(startStop.text, "");
  // Two of the panels were given the vehicle, but neither may attach to its event, so the
  // simulation runs without calling them.
  EXPECT_EQ(vehicle.beforeIntegrationStep().size(), 0u);
}

}  // namespace
}  // namespace g51
