// The kit scene as the app builds it: every kit field wired to the object named after it,
// dial faces that agree with their needles, and the car driven from the keyboard through the
// whole kit without a logged error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppSetup.h"
#include "app/scenes/KitDashboardBuilder.h"
#include "app/scenes/KitScene.h"
#include "app/scenes/KitTestTrackBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "platform/vehicle_sim/SimVehicleSettings.h"
#include "platform/vehicle_sim/TelemetryChart.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "tests/app/KitStart.h"
#include "vehicle_ui/controls/AidsPanel.h"
#include "vehicle_ui/controls/GearModeSelector.h"
#include "vehicle_ui/controls/IgnitionKey.h"
#include "vehicle_ui/controls/MultiToggle.h"
#include "vehicle_ui/controls/PauseVehicle.h"
#include "vehicle_ui/controls/VehicleSetupDialog.h"
#include "vehicle_ui/instruments/Dashboard.h"
#include "vehicle_ui/instruments/Gauge.h"
#include "vehicle_ui/instruments/InputMonitor.h"
#include "vehicle_ui/instruments/ShiftIndicator.h"
#include "vehicle_ui/instruments/TelemetryChartToolbar.h"
#include "vehicle_ui/menus/ConfigDialog.h"
#include "vehicle_ui/menus/EscapeDialog.h"
#include "vehicle_ui/menus/InputConfigDialog.h"
#include "vehicle_ui/menus/MenuOverlay.h"

namespace g51 {
namespace {

using Bus = VehicleStateBus;
constexpr float kFrame = 1.0f / 60;

// Each test gets a fresh runtime that has run one frame. The helpers advance it in whole frames of
// 1/60 s, so what a test queues or writes shows its effect after frames() or seconds().
class KitSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test::kitRuntime();
    app->frame(kFrame);
    vehicle = app->scene().findComponent<SimVehicle>();
    ASSERT_NE(vehicle, nullptr);
  }
  // The search takes in inactive objects too, which the closed dialogs need. A missing component
  // throws, which fails the one test with a message instead of going on with a null reference.
  template <class T>
  T& only() {
    T* c = app->scene().findComponent<T>(true);
    if (!c) throw std::runtime_error("no component in the kit scene");
    return *c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->frame(kFrame);
  }
  // The added half rounds to the nearest frame: 1.5 s gives 90 frames even if the division lands
  // just below 90, where plain truncation would give 89.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // The vehicle channel holds integers, so fractional quantities come scaled: a speed of 5000 is 5
  // m/s.
  int32_t state(int item) const { return vehicle->bus().read(Bus::kVehicleChannel, item); }
  /// Puts the car at `position` facing `yawDeg`, at rest, and lets it settle on its springs.
  void placeCar(Vec3 position, float yawDeg) {
    // The speeds are zeroed because a teleported body could otherwise carry its old motion to the
    // new place. bodyReset() follows once the pose and speeds are final, and the 90 settling
    // frames come last.
    RigidBody& body = *vehicle->rigidBody();
    body.teleport(position, Quat::euler(0, yawDeg, 0));
    body.setVelocity({});
    body.setAngularVelocity({});
    vehicle->bodyReset();
    seconds(1.5f);
  }
  // The key stays in the cranking notch for a second before it is let go, and the gear is asked
  // for only afterwards. The call takes 1.5 s of simulated time in all, which matters to tests
  // that count samples or need the car held still.
  void startEngineIn(int32_t gearMode) {
    auto& key = only<IgnitionKey>();
    key.StartPressed();
    key.StartPressed();
    seconds(1);
    key.ReleaseKey();
    // This only asks for a gear mode through the input channel; the half second after it gives the
    // gearbox time to engage it.
    vehicle->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, gearMode);
    seconds(0.5f);
  }
  Vec3 carPosition() const { return vehicle->object().position(); }
  // The speed is in m/s and signed: it goes negative when the car rolls backwards.
  double carSpeed() const { return vehicle->model().forwardSpeed(); }

  std::unique_ptr<Runtime> app;
  // This points into the scene that app owns, so it is good only as long as app is.
  SimVehicle* vehicle = nullptr;
};

/// "Root/Panel/widget" for a failure message.
std::string pathOf(const SceneObject* o) {
  std::string path;
  // The walk goes from the object up to its root and puts each name in front: "/widget", then
  // "/Panel/widget", then "/Root/Panel/widget". The leading slash is cut off at the end, and a
  // null object gives an empty string.
  for (; o; o = o->parent()) path = "/" + o->name() + path;
  return path.empty() ? path : path.substr(1);
}

/// The object at `path` in the scene: "a/b/c" is the object named c somewhere below b, below
/// the scene's one object named a. A name the scene does not hold, or a first name it holds
/// more than once, leaves the wiring ambiguous and is a failure of its own.
const SceneObject* resolve(const Scene& scene, const std::string& path, std::string& why) {
  // Without a slash the position is npos, so the first name is the whole path and the descent
  // below is skipped.
  size_t start = 0, slash = path.find('/');
  const std::string first = path.substr(0, slash);
  const SceneObject* at = nullptr;
  int count = 0;
  // The scan goes on after the first match so that duplicates are counted. The counter moves only
  // on a matching name, and the first match is the one kept.
  for (const SceneObject* o : scene.objects())
    if (o->name() == first && count++ == 0) at = o;
  if (count != 1) {
    why = std::to_string(count) + " objects are named \"" + first + "\"";
    return nullptr;
  }
  while (slash != std::string::npos) {
    start = slash + 1;
    slash = path.find('/', start);
    // For "absToggle/statusIcon" the slash is at 9, so start is 10; no further slash follows, and
    // the rest of the path, "statusIcon", is the next name.
    const std::string next = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->findChild(next, true);
    if (!at) {
      // The part before start - 1 is the path that did resolve, so the message tells where the
      // descent broke off.
      why = "nothing named \"" + next + "\" below \"" + path.substr(0, start - 1) + "\"";
      return nullptr;
    }
  }
  return at;
}

/// One wiring: what a field holds and where in the scene it must lead.
struct Wire {
  // Null stands for a field that was never set, and is reported as such.
  const SceneObject* held;
  std::string field, path;
  Wire(const SceneObject* o, std::string f, std::string p) : held(o), field(std::move(f)), path(std::move(p)) {}
  // A component is reduced to the object it sits on, so fields of different widget types are
  // compared in one list. The null test lets an unset field reach expectWired() as a failure
  // instead of being dereferenced here.
  Wire(const Component* c, std::string f, std::string p)
      : held(c ? &c->object() : nullptr), field(std::move(f)), path(std::move(p)) {}
};

// The failures here are not fatal, so one run lists all the broken wires. The path is resolved
// first, because a name that is missing or ambiguous in the scene makes the field's own value
// impossible to judge.
void expectWired(const Scene& scene, const std::vector<Wire>& wires) {
  for (const Wire& w : wires) {
    std::string why;
    const SceneObject* target = resolve(scene, w.path, why);
    if (!target) {
      ADD_FAILURE() << w.field << ": " << why;
    } else if (!w.held) {
      ADD_FAILURE() << w.field << " is not set (should be " << w.path << ")";
    } else {
      EXPECT_EQ(w.held, target) << w.field << " leads to " << pathOf(w.held) << ", not to " << w.path;
    }
  }
}

// Every field of the kit's components leads to the object the scene names for it: a widget
// with a name of its own is the scene's only one, and a widget named like its neighbours
// (statusIcon, close, text) is the one below its own panel, so a field wired to a look-alike
// elsewhere fails.
TEST_F(KitSceneTest, EveryKitFieldLeadsToItsObjectInTheScene) {
  const Scene& scene = app->scene();
  auto& d = only<Dashboard>();
  // The vehicle is compared by pointer with the one SetUp() found, not by name.
  EXPECT_EQ(d.vehicle, vehicle);
  std::vector<Wire> wires = {
      {d.speedNeedle.needle, "Dashboard.speedNeedle", "speedNeedle"},
      {d.rpmNeedle.needle, "Dashboard.rpmNeedle", "rpmNeedle"},
      {d.stalledSignal, "Dashboard.stalledSignal", "stalledSignal"},
      {d.handbrakeSignal, "Dashboard.handbrakeSignal", "handbrakeSignal"},
      {d.warningSignal, "Dashboard.warningSignal", "warningSignal"},
      {d.retarderSignal, "Dashboard.retarderSignal", "retarderSignal"},
      {d.axleDiffLockSignal, "Dashboard.axleDiffLockSignal", "axleDiffLockSignal"},
      {d.centerDiffLockSignal, "Dashboard.centerDiffLockSignal", "centerDiffLockSignal"},
      {d.fullDiffLockSignal, "Dashboard.fullDiffLockSignal", "fullDiffLockSignal"},
      {d.singleAxleDriveSignal, "Dashboard.singleAxleDriveSignal", "singleAxleDriveSignal"},
      {d.singleAxleDiffLockSignal, "Dashboard.singleAxleDiffLockSignal", "singleAxleDiffLockSignal"},
      {d.gearLabel, "Dashboard.gearLabel", "gearLabel"},
      {d.speedMphLabel, "Dashboard.speedMphLabel", "speedMphLabel"},
  };

  auto& shift = only<ShiftIndicator>();
  EXPECT_EQ(shift.vehicleController, vehicle->object().getComponent<SimVehicleController>());
  // The path starts at the panel because "text" is not a name of its own: given alone, it would
  // have to be the scene's single object of that name.
  wires.push_back({shift.text, "ShiftIndicator.text", "ShiftIndicator/text"});

  auto& m = only<InputMonitor>();
  EXPECT_EQ(m.vehicle, vehicle);
  // Field and object share their name, so one string serves as the label in the message and as the
  // path. The first pair fixes the type for the whole list, so its fields must have the same
  // pointer type.
  for (auto [bar, n] : {std::pair{m.throttleBar, "throttleBar"},
                        {m.brakeBar, "brakeBar"},
                        {m.clutchBar, "clutchBar"},
                        {m.steerLeftBar, "steerLeftBar"},
                        {m.steerRightBar, "steerRightBar"},
                        {m.handbrakeBar, "handbrakeBar"},
                        {m.engineLoadBar, "engineLoadBar"},
                        {m.clutchLockBar, "clutchLockBar"},
                        {m.aidedSteerLeftBar, "aidedSteerLeftBar"},
                        {m.aidedSteerRightBar, "aidedSteerRightBar"}})
    wires.push_back({bar, std::string("InputMonitor.") + n, n});

  auto& aids = only<AidsPanel>();
  EXPECT_EQ(aids.vehicle, vehicle);
  for (auto [t, n] : {std::pair{aids.absToggle, "absToggle"},
                      {aids.escToggle, "escToggle"},
                      {aids.tcsToggle, "tcsToggle"},
                      {aids.asrToggle, "asrToggle"},
                      {aids.steeringToggle, "steeringToggle"}}) {
    const std::string field = std::string("AidsPanel.") + n;
    wires.push_back({t, field, n});
    // The unset toggle is already on the list and will be reported; its parts cannot be read
    // through a null pointer.
    if (!t) continue;
    EXPECT_FALSE(t->hint.empty()) << n;
    // The pair's type is spelled out so that parts of different widget classes can stand in one
    // list as plain components. Each part's path starts at its toggle, since the five toggles have
    // parts with the same names.
    for (auto [part, p] : {std::pair<const Component*, const char*>{t->toggleButton, "toggleButton"},
                           {t->disabledImage, "disabledImage"},
                           {t->statusIcon, "statusIcon"},
                           {t->statusText, "statusText"}})
      wires.push_back({part, field + "." + p, std::string(n) + "/" + p});
    wires.push_back({t->hintText, field + ".hintText", "hintText"});  // one hint line for the panel
  }

  auto& lever = only<GearModeSelector>();
  EXPECT_EQ(lever.vehicle, vehicle);
  wires.push_back({lever.selector, "GearModeSelector.selector", "selector"});
  for (auto [g, n] : {std::pair{lever.gearM, "gearM"},
                      {lever.gearP, "gearP"},
                      {lever.gearR, "gearR"},
                      {lever.gearN, "gearN"},
                      {lever.gearD, "gearD"},
                      {lever.gearL, "gearL"}})
    wires.push_back({g, std::string("GearModeSelector.") + n, n});

  auto& key = only<IgnitionKey>();
  EXPECT_EQ(key.vehicle, vehicle);
  for (auto [w, n] : {std::pair{key.start, "start"}, {key.accOn, "accOn"}, {key.off, "off"}})
    wires.push_back({w, std::string("IgnitionKey.") + n, n});

  auto& o = only<MenuOverlay>();
  EXPECT_EQ(o.vehicle, vehicle);
  for (auto [t, n] : {std::pair{o.telemetry, "telemetry"},
                      {o.charts, "charts"},
                      {o.setup, "setup"},
                      {o.input, "input"},
                      {o.config, "config"},
                      {o.help, "help"}})
    wires.push_back({t, std::string("MenuOverlay.") + n, n});
  // These fields are objects rather than components, so they go through the other Wire
  // constructor.
  for (auto [w, n] : {std::pair<const SceneObject*, const char*>{o.setupDialog, "setupDialog"},
                      {o.inputDialog, "inputDialog"},
                      {o.configDialog, "configDialog"},
                      {o.helpDialog, "helpDialog"},
                      {o.quickStart, "quickStart"}})
    wires.push_back({w, std::string("MenuOverlay.") + n, n});
  wires.push_back({o.chartsToolbar, "MenuOverlay.chartsToolbar", "chartsToolbar"});
  wires.push_back({o.escapeDialog, "MenuOverlay.escapeDialog", "escapeDialog"});

  auto& esc = only<EscapeDialog>();
  EXPECT_EQ(esc.vehicle, vehicle);
  for (auto [b, n] : {std::pair{esc.continueButton, "continueButton"},
                      {esc.resetCarButton, "resetCarButton"},
                      {esc.resetDemoButton, "resetDemoButton"},
                      {esc.quitDemoButton, "quitDemoButton"}})
    wires.push_back({b, std::string("EscapeDialog.") + n, n});

  auto& setup = only<VehicleSetupDialog>();
  EXPECT_EQ(setup.vehicle, vehicle);
  wires.push_back({setup.helpText, "VehicleSetupDialog.helpText", "helpText"});
  for (auto [t, n] : {std::pair{setup.autoShift, "autoShift"},
                      {setup.drivetrain2wd, "drivetrain2wd"},
                      {setup.differentialLockAxle, "differentialLockAxle"},
                      {setup.differentialLockCenter, "differentialLockCenter"},
                      {setup.differentialLockFull, "differentialLockFull"},
                      {setup.automaticTransmission, "automaticTransmission"},
                      {setup.torqueConverter, "torqueConverter"},
                      {setup.engineStall, "engineStall"}})
    wires.push_back({t, std::string("VehicleSetupDialog.") + n, n});

  auto& input = only<InputConfigDialog>();
  EXPECT_EQ(input.vehicle, vehicle);
  for (auto [t, n] : {std::pair{input.keyboard, "keyboard"},
                      {input.xbox, "xbox"},
                      {input.wheel, "wheel"},
                      {input.xbox1, "xbox1"},
                      {input.xbox4, "xbox4"},
                      {input.device1, "device1"},
                      {input.device4, "device4"},
                      {input.deviceClutchPresent, "deviceClutchPresent"},
                      {input.deviceClutchAbsent, "deviceClutchAbsent"},
                      {input.deviceUIShow, "deviceUIShow"},
                      {input.deviceUIHide, "deviceUIHide"}})
    wires.push_back({t, std::string("InputConfigDialog.") + n, n});
  for (auto [s, n] : {std::pair{input.xboxNonLinearity, "xboxNonLinearity"},
                      {input.xboxDeadZone, "xboxDeadZone"},
                      {input.deviceThrottle, "deviceThrottle"},
                      {input.deviceBrake, "deviceBrake"},
                      {input.deviceClutch, "deviceClutch"},
                      {input.deviceIntensity, "deviceIntensity"},
                      {input.deviceLinearity, "deviceLinearity"},
                      {input.deviceFriction, "deviceFriction"}})
    wires.push_back({s, std::string("InputConfigDialog.") + n, n});
  for (auto [w, n] : {std::pair<const Component*, const char*>{input.deviceModel, "deviceModel"},
                      {input.messageBox, "messageBox"},
                      {input.deviceDebugInfo, "deviceDebugInfo"}})
    wires.push_back({w, std::string("InputConfigDialog.") + n, n});
  wires.push_back({input.deviceDebugInfoPanel, "InputConfigDialog.deviceDebugInfoPanel", "deviceDebugInfoPanel"});

  auto& config = only<ConfigDialog>();
  wires.push_back({config.cameraFov, "ConfigDialog.cameraFov", "cameraFov"});
  EXPECT_EQ(config.driverCamera, app->scene().findComponent<Camera>());
  // The size must be right before the two entries are read, or the indexing would run past the
  // end. The order is part of the check: the keyboard input first, then the pause key.
  ASSERT_EQ(config.inputComponents.size(), 2u);
  EXPECT_EQ(config.inputComponents[0], vehicle->object().getComponent<SimKeyboardInput>());
  EXPECT_EQ(config.inputComponents[1], vehicle->object().getComponent<PauseVehicle>());
  for (auto [w, n] : {std::pair<const Component*, const char*>{config.headMotionOn, "headMotionOn"},
                      {config.headMotionOff, "headMotionOff"},
                      {config.motionPlatformEnabled, "motionPlatformEnabled"},
                      {config.motionPlatformDisabled, "motionPlatformDisabled"},
                      {config.motionPlatformProtocol, "motionPlatformProtocol"},
                      {config.motionSimtoolsHost, "motionSimtoolsHost"},
                      {config.motionSimtoolsPort, "motionSimtoolsPort"},
                      {config.motionDboxPanelLink, "motionDboxPanelLink"}})
    wires.push_back({w, std::string("ConfigDialog.") + n, n});

  auto& bar = only<TelemetryChartToolbar>();
  wires.push_back({bar.startStopText, "TelemetryChartToolbar.startStopText", "startStopText"});
  wires.push_back({bar.windowSizeText, "TelemetryChartToolbar.windowSizeText", "windowSizeText"});
  wires.push_back({bar.close, "TelemetryChartToolbar.close", "close"});
  // This text need only be set; the object it leads to is not checked by name.
  EXPECT_NE(only<TelemetryDisplay>().text, nullptr);
  wires.push_back({only<TelemetryDisplay>().backdrop, "TelemetryDisplay.backdrop", "backdrop"});

  // The wires are compared only here, so a fatal failure further up ends the test before a single
  // one has been looked at.
  expectWired(scene, wires);
}

/// The needle's angle (counter-clockwise from up) and the dial's (clockwise from down) point the
/// same way when they add up to 180 degrees.
void expectNeedleOnDial(const Dashboard::Needle& n, const Gauge& g, const char* what) {
  // Both scales are linear, so agreement at zero and at full range already fixes the rest; the
  // points between guard the formulas. The ranges of needle and dial must not be empty, as both
  // are divided by.
  for (float v : {0.0f, g.fullRange * 0.25f, g.fullRange * 0.5f, g.fullRange}) {
    const float needle =
        n.angleAtMinValue + (n.angleAtMaxValue - n.angleAtMinValue) * (v - n.minValue) / (n.maxValue - n.minValue);
    // A needle resting at 135 degrees, for example, needs a dial that starts at 45: both then
    // point to the lower left.
    const float dial = g.startAngle + (g.endAngle - g.startAngle) * v / g.fullRange;
    EXPECT_NEAR(needle + dial, 180, 1e-3) << what << " at " << v;
  }
}

int redMarks(const SceneObject& face, std::string* first) {
  // A face without its container gives -1, which tells a dial that was never drawn from one drawn
  // without red marks, which gives 0.
  const SceneObject* box = face.findChild(Gauge::kContainerName);
  if (!box) return -1;
  int n = 0;
  // Only the container's direct children are looked at, and a mark counts when its name begins
  // with the prefix. The first name is taken in child order and is left untouched when there is no
  // red mark.
  for (const SceneObject* c : box->children())
    if (c->name().rfind("_Gauge RZ", 0) == 0) {
      if (n++ == 0 && first) *first = c->name();
    }
  return n;
}

TEST_F(KitSceneTest, DialFacesHaveRedZonesAndAgreeWithTheirNeedles) {
  auto& d = only<Dashboard>();
  const SceneObject& speedo = *app->scene().find("Speedometer", true);
  const SceneObject& revs = *app->scene().find("RevCounter", true);
  const Gauge& speedGauge = *speedo.getComponent<Gauge>();
  const Gauge& revGauge = *revs.getComponent<Gauge>();
  // Both needles are checked against their own dial first, since the marks below say nothing about
  // where the needle points.
  expectNeedleOnDial(d.speedNeedle, speedGauge, "speedometer");
  expectNeedleOnDial(d.rpmNeedle, revGauge, "rev counter");

  // The rev counter's red zone starts at the engine's rev limit: 6800 rpm is the fourth of
  // four red marks after main mark 6, so the zone holds it and the four of 7000..8000.
  const double limit = vehicle->model().settings().engine.revLimiterRpm;
  EXPECT_FLOAT_EQ(revGauge.redZoneStart, static_cast<float>(limit));
  // The counts and names below are worked out for 6800 rpm, so another limit ends the test here
  // instead of failing them one by one.
  ASSERT_EQ(limit, 6800);
  std::string first;
  // With small marks every 200 rpm these are 6800 and then 7200, 7400, 7600 and 7800; the main
  // marks at 7000 and 8000 are not in the count.
  EXPECT_EQ(redMarks(revs, &first), 5);
  EXPECT_EQ(first, "_Gauge RZ 06 04");
  // The speedometer ends at the car's top speed rounded up to the next main mark (20 km/h):
  // the kit's car tops out near 230 km/h, so the dial reads to 240, red from 200.
  const double topKmh = vehicle->model().settings().estimatedTopSpeed() * 3.6;
  // These two bounds make 240 the right answer: any top speed between 220 and 240 km/h rounds up
  // to the main mark at 240.
  ASSERT_GT(topKmh, 220);
  ASSERT_LT(topKmh, 240);
  // The dial and the needle keep their ranges separately, so both must have taken the rounded
  // value.
  EXPECT_FLOAT_EQ(speedGauge.fullRange, 240);
  EXPECT_FLOAT_EQ(d.speedNeedle.maxValue, 240);
  // With a main mark each 20 km/h, 200 is main mark 10. Four small marks follow it and four follow
  // mark 11, which makes eight, the first being "10 01".
  EXPECT_EQ(redMarks(speedo, &first), 8);
  EXPECT_EQ(first, "_Gauge RZ 10 01");
  // Labels in thousands of rpm on the rev counter.
  EXPECT_NE(revs.findChild("_Gauge LB 08 8", true), nullptr);
  // The number in the name is the main mark's index: 240 / 20 = 12.
  EXPECT_NE(speedo.findChild("_Gauge LB 12 240", true), nullptr);
}

TEST_F(KitSceneTest, KeyboardDrivingMovesTheWholeKitWithoutAnError) {
  auto& key = only<IgnitionKey>();
  key.StartPressed();
  key.StartPressed();  // the second notch cranks
  seconds(1);
  key.ReleaseKey();
  // Without a running engine the checks below would all fail for the same reason, so the test
  // stops here.
  ASSERT_EQ(state(Bus::kEngineRunning), 1);
  vehicle->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeD);
  seconds(0.5f);
  Input& in = app->input();
  in.queueKeyDown('w');
  seconds(3);
  // The bar is found by name in the scene and not through the monitor's field, so this reads what
  // is on the screen.
  auto fill = [&](const char* name) { return app->scene().find(name)->getComponent<Image>()->fillAmount(); };
  EXPECT_FLOAT_EQ(fill("throttleBar"), 1.0f);
  EXPECT_GT(fill("engineLoadBar"), 0.2f);
  // The bus carries the speed in thousandths of a m/s.
  EXPECT_GT(state(Bus::kSpeed), 5000) << "over 5 m/s after three seconds of full throttle";
  auto& d = only<Dashboard>();
  // The angle counts counter-clockwise, so it falls as the speed rises. It rests at 135, and ten
  // degrees of travel are asked for so that a slight tremble does not pass as movement.
  EXPECT_LT(d.speedNeedle.needle->localEulerAngles().z, 135 - 10) << "the speed needle left zero";
  // The label need only begin with D; what follows it is left open.
  EXPECT_EQ(d.gearLabel->text.rfind("D", 0), 0u) << d.gearLabel->text;
  EXPECT_NE(d.speedMphLabel->text, "0\nmph");
  in.queueKeyUp('w');
  in.queueKeyDown('a');
  seconds(1);
  EXPECT_GT(fill("steerLeftBar"), 0.5f);
  // Steering left must not leak into the other bar, which stays at exactly zero.
  EXPECT_FLOAT_EQ(fill("steerRightBar"), 0.0f);
  in.queueKeyUp('a');

  // P freezes the car: its simulation time stands still until P again.
  in.queueKeyDown('p');
  // The key is down for one frame and then released, so this is one press and one change of the
  // pause state.
  frames(1);
  in.queueKeyUp('p');
  // The pause gets three frames to take hold before the time is noted; a step still running after
  // that would break the exact comparison below.
  frames(3);
  const double frozen = vehicle->simulationTime();
  seconds(0.5f);
  EXPECT_TRUE(vehicle->paused());
  EXPECT_EQ(vehicle->simulationTime(), frozen);
  in.queueKeyDown('p');
  frames(1);
  in.queueKeyUp('p');
  seconds(0.5f);
  EXPECT_FALSE(vehicle->paused());
  EXPECT_GT(vehicle->simulationTime(), frozen);

  // Warnings fail the test as well as errors, since a level must lie below Warning to pass.
  for (const LogEntry& e : app->log().entries()) EXPECT_LT(e.level, LogLevel::Warning) << e.message;
  EXPECT_TRUE(vehicle->vehicleChannelAsPublished());
}

TEST_F(KitSceneTest, TheConfigurationSliderSetsTheCameraFieldOfView) {
  auto& overlay = only<MenuOverlay>();
  overlay.config->setIsOn(true);
  frames(1);
  ASSERT_TRUE(overlay.configDialog->activeInHierarchy());
  auto& camera = *app->scene().findComponent<Camera>();
  Slider& fov = *only<ConfigDialog>().cameraFov;
  // This is read before the slider is moved: opening the dialog must take over the camera's value
  // and not push the slider's own onto the camera.
  EXPECT_FLOAT_EQ(fov.value(), camera.fieldOfView) << "the slider shows the camera's value";
  fov.setValue(85);
  // No frame runs in between, so the slider's change must reach the camera within setValue()
  // itself.
  EXPECT_FLOAT_EQ(camera.fieldOfView, 85);
  frames(1);
  EXPECT_EQ(app->scene().find("cameraFovValue")->getComponent<Text>()->text, "85");
}

TEST_F(KitSceneTest, HoveringAnAidShowsItsHintAndTheLegendFollowsTheInfoMark) {
  auto centre = [&](const char* name) {
    return app->scene().find(name)->getComponent<RectTransform>()->canvasCenter();
  };
  Text& hint = *app->scene().find("hintText")->getComponent<Text>();
  // The pointer is only moved and not pressed, so the hint must come from hovering alone.
  app->input().queueMouseMove(centre("escToggle"));
  frames(1);
  EXPECT_EQ(hint.text, "Electronic stability control");
  app->input().queueMouseMove(centre("AidsInfo"));
  frames(1);
  EXPECT_EQ(hint.text, "What the lamps mean");
  EXPECT_TRUE(app->scene().find("AidsLegend", true)->activeInHierarchy());
  // This point lies over neither mark, so the hint must be emptied and the legend hidden again.
  app->input().queueMouseMove({640, 500});
  frames(1);
  EXPECT_EQ(hint.text, "");
  EXPECT_FALSE(app->scene().find("AidsLegend", true)->activeInHierarchy());
}

// A tap on a touch screen closes the quick-start panel as a click does, and the dialogs
// under it then take touches: the setup toggle opens its dialog and the close mark closes it.
TEST_F(KitSceneTest, ATapClosesTheQuickStartPanelAndTheDialogsBelowTakeTouches) {
  auto centre = [&](const char* name) {
    return app->scene().find(name, true)->getComponent<RectTransform>()->canvasCenter();
  };
  // The touch goes down in one frame and up in the next, so the UI meets both edges; the extra
  // frame lets what the tap opened or closed settle before it is checked.
  auto tap = [&](Vec2 at) {
    app->input().queueTouch(0, true, at);
    frames(1);
    app->input().queueTouch(0, false, at);
    frames(2);
  };
  SceneObject& quickStart = *app->scene().find("quickStart", true);
  ASSERT_TRUE(quickStart.activeInHierarchy());
  tap(centre("quickStart"));
  EXPECT_FALSE(quickStart.activeInHierarchy()) << "the first tap closes it";
  // The same kind of tap reaches the button now that the panel is gone.
  tap(centre("setup"));
  SceneObject& setup = *app->scene().find("setupDialog", true);
  ASSERT_TRUE(setup.activeInHierarchy());
  // The mark is looked up below this dialog, so one of the same name in another dialog cannot be
  // taken. Its position is read while the dialog is open.
  const SceneObject* closeMark = setup.findChild("closeItem", true);
  ASSERT_NE(closeMark, nullptr);
  tap(closeMark->getComponent<RectTransform>()->canvasCenter());
  EXPECT_FALSE(setup.activeInHierarchy()) << "its close mark takes a tap";
}

// Typing into the configuration dialog's host field: P is a letter of the address, not the
// pause key, and the retarder keeps its level through the input being switched off and on.
TEST_F(KitSceneTest, TypingIntoTheHostFieldNeitherPausesTheCarNorDropsTheRetarder) {
  Input& in = app->input();
  auto press = [&](int key) {
    in.queueKeyDown(key);
    frames(1);
    in.queueKeyUp(key);
    frames(1);
  };
  // Two presses bring the retarder to level 2, a value that differs from its rest, so a reset
  // during or after typing would show.
  press('r');
  press('r');
  ASSERT_EQ(vehicle->bus().read(Bus::kInputChannel, Bus::kRetarder), 2);
  auto& overlay = only<MenuOverlay>();
  overlay.config->setIsOn(true);
  frames(1);
  auto& config = only<ConfigDialog>();
  const Vec2 host = config.motionSimtoolsHost->object().getComponent<RectTransform>()->canvasCenter();
  // The field is focused by a real click, because focus is what should take the keys away from the
  // car.
  in.queueMouseButton(0, true, host);
  frames(1);
  in.queueMouseButton(0, false, host);
  frames(1);
  ASSERT_TRUE(config.motionSimtoolsHost->isFocused());
  // A keyboard delivers a letter both as text and as a key press, so both are sent: the text is
  // for the field, and the press is what the car must ignore. An r that got through would move the
  // retarder off level 2.
  for (int key : {'p', 'r', 'p'}) {
    in.queueText(std::string(1, static_cast<char>(key)));
    press(key);
  }
  // Only the end is compared, since the field may already hold an address before the typed
  // letters.
  EXPECT_TRUE(config.motionSimtoolsHost->text().ends_with("prp")) << config.motionSimtoolsHost->text();
  frames(3);
  EXPECT_FALSE(vehicle->paused()) << "P typed into the field";
  EXPECT_EQ(vehicle->bus().read(Bus::kInputChannel, Bus::kRetarder), 2) << "while typing";
  EXPECT_TRUE(app->scene().find("retarderSignal", true)->activeInHierarchy());

  press(Key::Return);
  ASSERT_FALSE(config.motionSimtoolsHost->isFocused());
  // Return has left the field; one more frame lets the car's input come back on before the
  // retarder is read again.
  frames(1);
  EXPECT_EQ(vehicle->bus().read(Bus::kInputChannel, Bus::kRetarder), 2) << "after typing";
  EXPECT_TRUE(app->scene().find("retarderSignal", true)->activeInHierarchy());
  // This shows that the keys were really given back: a pause key left switched off would have
  // passed the checks above.
  press('p');
  frames(2);
  EXPECT_TRUE(vehicle->paused()) << "P pauses again once the field is left";
}

// On the hill's 15 % side, in N with the engine off: the handbrake holds the car, released
// it rolls back down, pulled again it stops the car and holds it there.
TEST_F(KitSceneTest, OnTheSlopeTheCarRollsBackFreeAndTheHandbrakeHoldsIt) {
  Input& in = app->input();
  vehicle->bus().write(Bus::kInputChannel, Bus::kGearModeRequest, Bus::kGearModeN);
  // The handbrake is pulled before the car is placed, because placeCar() runs 1.5 s in which a
  // free car would already roll away.
  in.queueKeyDown(' ');
  // At a grade of 0.15 the height is 25 * 0.15 * 0.5 + 2.2 = 4.075 m, from which the car comes
  // down onto its wheels.
  placeCar({40, 25 * KitTestTrackBuilder::kSlopeGrade * 0.5f + 2.2f, 25}, 0);  // facing uphill
  seconds(1);
  // A car in gear could be held by its drivetrain, and standing still would then prove nothing
  // about the handbrake.
  ASSERT_EQ(state(Bus::kEngagedGearMode), Bus::kGearModeN);
  const Vec3 held = carPosition();
  EXPECT_GT(held.y, 1.5f) << "it stands on the slope";
  seconds(2);
  EXPECT_LT((carPosition() - held).length(), 0.03f) << "the handbrake holds it";

  in.queueKeyUp(' ');
  seconds(2);
  // The hill rises toward +z, so rolling back lowers z. Without friction a 15 % slope gives about
  // 1.5 m/s2, so 2 s would bring roughly 3 m and 3 m/s; the limits of 1 leave room for rolling
  // resistance.
  EXPECT_LT(carPosition().z, held.z - 1.0f) << "released, it rolls back down";
  EXPECT_LT(carSpeed(), -1.0);

  in.queueKeyDown(' ');
  // The car needs time to come to rest, so its position is noted only after 3 s and held against
  // the same 3 cm as before.
  seconds(3);
  const Vec3 stopped = carPosition();
  EXPECT_NEAR(carSpeed(), 0.0, 0.05);
  seconds(2);
  EXPECT_LT((carPosition() - stopped).length(), 0.03f) << "and holds it again";
}

// From the foot of the hill, flat out in D: the car climbs onto the top.
TEST_F(KitSceneTest, TheCarClimbsTheSlopeUnderPower) {
  placeCar({40, 0, 2}, 0);
  startEngineIn(Bus::kGearModeD);
  app->input().queueKeyDown('w');
  // The peak is kept rather than the last height, since within the 8 s the car may cross the top
  // and come down again.
  float highest = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    frames(1);
    highest = std::max(highest, carPosition().y);
  }
  // At a grade of 0.15 the top is 30 * 0.15 = 4.5 m, so the car must reach at least 4.2 m.
  EXPECT_GT(highest, 30 * KitTestTrackBuilder::kSlopeGrade - 0.3f);
}

// Flat out at a concrete barrier: the car stops at its face instead of passing through.
TEST_F(KitSceneTest, TheCarStopsAtABarrier) {
  const SceneObject& barrier = *app->scene().find("Barrier0");
  const Vec3 b = barrier.position();
  // A run-up of 25 m, with the car facing +z and so straight at the barrier.
  placeCar({b.x, 0, b.z - 25}, 0);
  startEngineIn(Bus::kGearModeD);
  app->input().queueKeyDown('w');
  // Both values are peaks over the whole run, because the car may bounce back and slow down after
  // the impact, which would hide how far and how fast it went.
  float furthest = -1e9f;
  double fastest = 0;
  for (int i = 0; i < 5 * 60; ++i) {
    frames(1);
    furthest = std::max(furthest, carPosition().z);
    fastest = std::max(fastest, carSpeed());
  }
  // A slow touch would not test much: the car must have passed 10 m/s, which is 36 km/h.
  EXPECT_GT(fastest, 10.0) << "it hit the barrier at speed";
  // The position followed is the car's origin, 2.05 m behind its nose, so with the nose at the
  // face it stands at b.z - 2.45. With 0.15 m allowed for the impact, the limit is b.z - 2.3.
  const float face = b.z - 0.4f, carHalfLength = 2.05f;
  EXPECT_LT(furthest, face - carHalfLength + 0.15f) << "the nose never passes the barrier's face";
  // The throttle is still held down here, so the barrier has to keep holding the car and not just
  // stop it once.
  EXPECT_LT(std::abs(carSpeed()), 1.0) << "it is stopped there, pushing";
}

// On the low-grip patch: pulling away flat out spins the wheels until TCS steps in, and a
// hard stop from speed brings in ABS.
TEST_F(KitSceneTest, OnTheLowGripPatchTcsAndAbsAct) {
  placeCar({-32, 0.01f, 52}, 0);
  startEngineIn(Bus::kGearModeD);
  Input& in = app->input();
  in.queueKeyDown('w');
  // The aid may act in short bursts, so one frame in which it acts is enough and the flag stays
  // set.
  bool tcs = false;
  for (int i = 0; i < 3 * 60; ++i) {
    frames(1);
    tcs = tcs || state(Bus::kTcsActing) != 0;
  }
  EXPECT_TRUE(tcs);
  // The braking half needs these two: speed to lose, and the low grip still under the wheels.
  // Otherwise a missing ABS would say nothing.
  ASSERT_GT(carSpeed(), 5.0);
  ASSERT_LT(carPosition().z, 88.0f) << "still on the patch";
  // The throttle is released before the brake is pressed, so the two do not work against each
  // other.
  in.queueKeyUp('w');
  in.queueKeyDown('s');
  bool abs = false;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    abs = abs || state(Bus::kAbsActing) != 0;
  }
  EXPECT_TRUE(abs);
}

// Halfway round the banked bend the car stands on all four wheels, leaning in with the bank.
TEST_F(KitSceneTest, TheBankedBendTiltsTheCarTowardItsInside) {
  const float a = kPi / 4, r = 22;
  // At 45 degrees round the bend this is x = -28 + 15.56 = -12.44 and z = 118 + 15.56 = 133.56.
  // The bank lifts the middle by 4.5 * sin 14 = 1.09 m, and the 0.4 m on top lets the car drop
  // onto its wheels.
  const Vec3 onCentreLine{-28 + r * std::cos(a), 4.5f * std::sin(14 * kDegToRad) + 0.4f, 118 + r * std::sin(a)};
  // The bend's direction at 45 degrees is (-0.707, 0.707) in x and z, which is where a yaw of -45
  // points.
  placeCar(onCentreLine, -45);  // heading along the bend
  // A wheel in the air would tilt the body by itself, and the angle below would no longer be the
  // bank's.
  for (int w = 0; w < 4; ++w) EXPECT_TRUE(vehicle->chassis().contact(w).grounded) << "wheel " << w;
  const Vec3 up = vehicle->object().rotation().up();
  // This is the level unit vector from the car toward the bend's centre, so leaning inward comes
  // out positive.
  const Vec3 inward = Vec3{-std::cos(a), 0, -std::sin(a)};
  // The dot product is the sine of the lean, about 0.242 at 14 degrees. It is clamped because
  // rounding could take it just past 1, where asin gives no number. The 3 degrees allowed below
  // leave room for the springs.
  const float leanDeg = std::asin(std::clamp(up.dot(inward), -1.0f, 1.0f)) * kRadToDeg;
  EXPECT_NEAR(leanDeg, 14, 3);
}

// The Charts toggle shows the toolbar with a live chart of the last 20 s, and its buttons do
// what they show: the channel set, stop and start, clear, zoom, close.
TEST_F(KitSceneTest, TheChartDrawsTheLastSecondsAndItsToolbarWorks) {
  auto& overlay = only<MenuOverlay>();
  // The chart is switched on before the engine starts, so the samples include the standstill and
  // the speed line has something to climb from.
  overlay.charts->setIsOn(true);
  startEngineIn(Bus::kGearModeD);
  app->input().queueKeyDown('w');
  seconds(3);
  auto& chart = only<TelemetryChart>();
  ASSERT_TRUE(chart.graph->object().activeInHierarchy());
  // Starting the engine takes 1.5 s and the drive 3 s, together 270 frames, so over 200 samples
  // must be there.
  EXPECT_GT(chart.sampleCount(), 200u) << "a sample each frame the simulation moved";
  // The chart keeps the speed in km/h and the model gives m/s, hence the factor 3.6.
  EXPECT_NEAR(chart.latest(TelemetryChart::Speed), carSpeed() * 3.6, 1.0);
  EXPECT_NEAR(chart.latest(TelemetryChart::Throttle), 1.0, 1e-3);
  ASSERT_EQ(chart.graph->series.size(), static_cast<size_t>(TelemetryChart::kChannels));
  // Points are in fractions of the chart, with 1 at the right edge and at the top. These
  // references reach into the series list and are used only before the program button below
  // changes that list.
  const auto& speedLine = chart.graph->series[TelemetryChart::Speed].points;
  // The first and last points are read next, so the line must not be empty.
  ASSERT_GT(speedLine.size(), 10u);
  EXPECT_LE(speedLine.size(), static_cast<size_t>(TelemetryChart::kMaxPointsPerLine));
  EXPECT_NEAR(speedLine.back().x, 1.0f, 0.01f) << "the newest sample at the right edge";
  EXPECT_GT(speedLine.back().y, speedLine.front().y) << "the speed line climbs";
  // Every line is drawn over the same samples; the pedals span the chart's height.
  const auto& throttleLine = chart.graph->series[TelemetryChart::Throttle].points;
  const auto& brakeLine = chart.graph->series[TelemetryChart::Brake].points;
  ASSERT_EQ(throttleLine.size(), speedLine.size());
  ASSERT_EQ(brakeLine.size(), speedLine.size());
  // Every 17th point is enough to show that the lines share their times. The sizes were asserted
  // equal above, so the index stays inside both lines.
  for (size_t k = 0; k < speedLine.size(); k += 17) EXPECT_EQ(throttleLine[k].x, speedLine[k].x) << k;
  EXPECT_NEAR(throttleLine.back().y, 1.0f, 1e-4) << "full throttle at the top";
  EXPECT_NEAR(brakeLine.back().y, 0.0f, 1e-4) << "no brake at the bottom";
  // Slip -0.5..0.5 spans the height about the middle; the aids are steps stacked at the bottom
  // (0.08 of the height each, raised 0.6 of it while acting).
  for (int w = 0; w < 4; ++w) {
    // The four slip channels follow one another in the enum, as do the four aids below, so an
    // offset picks the wheel.
    const auto c = static_cast<TelemetryChart::Channel>(TelemetryChart::SlipFL + w);
    // A slip of 0.25 lies at 0.5 + 0.5 * 0.5 = 0.75 of the height; anything past 0.5 either way is
    // clamped to the edge.
    const double want = 0.5 + 0.5 * std::clamp(chart.latest(c) / 0.5, -1.0, 1.0);
    EXPECT_NEAR(chart.graph->series[c].points.back().y, want, 1e-4) << "slip " << w;
  }
  for (int a = 0; a < 4; ++a) {
    const auto c = static_cast<TelemetryChart::Channel>(TelemetryChart::Abs + a);
    // The third aid, for example, lies at 0.08 * 2.15 = 0.172 while idle and at 0.08 * 2.75 = 0.22
    // while acting, still below the fourth one's idle line at 0.252.
    EXPECT_NEAR(chart.graph->series[c].points.back().y, 0.08 * (a + 0.15 + 0.6 * chart.latest(c)), 1e-4) << "aid " << a;
  }

  // The button is clicked directly, without the pointer, so this tests what it does and not
  // whether it can be reached. The frame after it lets the chart redraw.
  auto press = [&](const char* name) {
    app->scene().find(name, true)->getComponent<Button>()->click();
    frames(1);
  };
  // Twice the vertical scale about the middle: full throttle goes to 1.5, no brake to -0.5.
  press("zoomVertIn");
  // The distance from the middle doubles: 0.5 + 0.5 * 2 = 1.5 and 0.5 - 0.5 * 2 = -0.5. The points
  // are kept beyond the chart's edges and not clamped to them.
  EXPECT_NEAR(chart.graph->series[TelemetryChart::Throttle].points.back().y, 1.5f, 1e-4);
  EXPECT_NEAR(chart.graph->series[TelemetryChart::Brake].points.back().y, -0.5f, 1e-4);
  press("program");
  EXPECT_EQ(chart.currentProgram(), TelemetryChart::SpeedAndRevs);
  // The new program swaps the full set of lines for two.
  EXPECT_EQ(chart.graph->series.size(), 2u);
  EXPECT_EQ(chart.legend->text.rfind("SPEED + RPM", 0), 0u) << chart.legend->text;

  press("startStop");
  EXPECT_FALSE(chart.recording());
  EXPECT_EQ(app->scene().find("startStopText", true)->getComponent<Text>()->text, "START");
  const size_t frozen = chart.sampleCount();
  seconds(1);
  EXPECT_EQ(chart.sampleCount(), frozen) << "stopped, it records nothing";
  press("startStop");
  seconds(0.5f);
  // Starting again adds to the samples already there, so the count must pass the one noted at the
  // stop.
  EXPECT_GT(chart.sampleCount(), frozen);

  press("zoomHorizIn");
  // One step halves the 20 s of history.
  EXPECT_DOUBLE_EQ(chart.shownSeconds(), 10.0);
  press("reset");
  // The count need not be zero, because press() runs a frame after the click and recording goes on
  // in it. The reset also undoes the horizontal zoom, as the next check shows.
  EXPECT_LT(chart.sampleCount(), 3u) << "cleared";
  EXPECT_DOUBLE_EQ(chart.shownSeconds(), TelemetryChart::kHistorySeconds);

  press("close");
  // One more frame gives the overlay time to see that the toolbar has closed.
  frames(1);
  EXPECT_FALSE(app->scene().find("chartsToolbar", true)->activeInHierarchy());
  // A toggle still on would be out of step with the hidden chart, and the next click on it would
  // switch off what is already gone.
  EXPECT_FALSE(overlay.charts->isOn()) << "the overlay's toggle follows";
}

}  // namespace
}  // namespace g51
