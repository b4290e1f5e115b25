// The overlay: six toggles following their dialogs, the quick-start panel and the escape key.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/instruments/TelemetryChartToolbar.h"
#include "vehicle_ui/menus/CloseOnKeyOrClick.h"
#include "vehicle_ui/menus/EscapeDialog.h"
#include "vehicle_ui/menus/MenuOverlay.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

// The order is relied on twice: build() creates the toggles from a name list in this order, and
// the tests loop from kCharts to kHelp as one unbroken run. kToggleCount must stay last, because
// it sizes the toggle array.
enum ToggleId { kTelemetry, kCharts, kSetup, kInput, kConfig, kHelp, kToggleCount };

/// The overlay built before or after the escape dialog: the escape key must behave the same
/// whichever of the two the engine visits first.
struct MenuOverlayTest : ::testing::TestWithParam<bool> {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  TelemetryDisplay* display = nullptr;
  MenuOverlay* overlay = nullptr;
  Toggle* toggles[kToggleCount] = {};
  SceneObject* dialogs[4] = {};  // setup, input, config, help
  TelemetryChartToolbar* toolbar = nullptr;
  SceneObject* quickStart = nullptr;
  EscapeDialog* escape = nullptr;

  void SetUp() override { build(); }

  // With withVehicle false only the overlay's reference is null. The fixture's vehicle and display
  // still exist, so a test can go on writing to the bus and check that the overlay takes no
  // notice.
  void build(bool withVehicle = true) {
    vehicle = &ui.vehicle();
    display = &ui.object("Telemetry", &vehicle->object()).addComponent<TelemetryDisplay>();
    // Switched on here so that finding it off after the build proves the overlay did it.
    display->showData = true;
    bool overlayFirst = GetParam();
    // Only the creation of the scene object moves with the parameter. The MenuOverlay component is
    // added after the escape dialog in both cases.
    SceneObject* overlayObject = overlayFirst ? &ui.object("MenuOverlay", ui.canvas) : nullptr;
    escape = &ui.box("escapeDialog", {400, 200}, {400, 300}).addComponent<EscapeDialog>();
    if (!overlayObject) overlayObject = &ui.object("MenuOverlay", ui.canvas);
    overlay = &overlayObject->addComponent<MenuOverlay>();
    const char* names[] = {"telemetry", "charts", "setup", "input", "config", "help"};
    for (int i = 0; i < kToggleCount; ++i)
      toggles[i] = &ui.box(names[i], {10.0f + 60 * i, 650}, {50, 50}).addComponent<Toggle>();
    const char* dialogNames[] = {"setupDialog", "inputDialog", "configDialog", "helpDialog"};
    for (int i = 0; i < 4; ++i) dialogs[i] = &ui.box(dialogNames[i], {100, 100}, {300, 300});
    toolbar = &ui.box("chartsToolbar", {0, 0}, {1280, 40}).addComponent<TelemetryChartToolbar>();
    quickStart = &ui.box("quickStart", {200, 200}, {800, 300});
    // Starts hidden, so that a test which finds it shown knows the overlay's start did it.
    quickStart->setActive(false);
    overlay->vehicle = withVehicle ? vehicle : nullptr;
    overlay->telemetry = toggles[kTelemetry];
    overlay->charts = toggles[kCharts];
    overlay->setup = toggles[kSetup];
    overlay->input = toggles[kInput];
    overlay->config = toggles[kConfig];
    overlay->help = toggles[kHelp];
    overlay->setupDialog = dialogs[0];
    overlay->inputDialog = dialogs[1];
    overlay->configDialog = dialogs[2];
    overlay->helpDialog = dialogs[3];
    overlay->chartsToolbar = toolbar;
    overlay->quickStart = quickStart;
    overlay->escapeDialog = escape;
    // Must come after every reference above is set: the tests expect the overlay's enable step to
    // have run, with its toggles and dialogs wired, as soon as this returns.
    ui.build();
  }
  bool escapeShown() const { return escape->object().activeSelf(); }
  /// Runs the start (which shows the quick-start panel) and closes the panel again.
  void dismissQuickStart() {
    // The frame has to come first. A panel hidden before the overlay's start would be shown again
    // by it.
    ui.frame();
    quickStart->setActive(false);
  }
  Vec2 centreOf(Toggle* t) { return t->object().getComponent<RectTransform>()->canvasCenter(); }
};

}  // namespace

// Runs each test twice, once per creation order, and the name suffix tells which order failed.
INSTANTIATE_TEST_SUITE_P(EitherOrder, MenuOverlayTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OverlayFirst" : "DialogFirst"; });

// No frame is run before the checks, so the hiding must happen in the enable step and not in the
// first frame.
TEST_P(MenuOverlayTest, EnablingHidesEverythingAndLeavesTheTogglesAlone) {
  EXPECT_FALSE(display->showData);
  for (SceneObject* d : dialogs) EXPECT_FALSE(d->activeSelf()) << d->name();
  EXPECT_FALSE(toolbar->object().activeSelf());
  EXPECT_FALSE(escapeShown());
  for (Toggle* t : toggles) EXPECT_FALSE(t->isOn());
}

TEST_P(MenuOverlayTest, ADialogToggleLeftOnAtEnableIsSetOffInTheNextFrame) {
  // Disabled first, so that the toggles can be switched on without the overlay's handlers
  // reacting.
  overlay->setEnabled(false);
  toggles[kHelp]->setIsOn(true);
  toggles[kTelemetry]->setIsOn(true);
  escape->object().setActive(true);
  overlay->setEnabled(true);
  EXPECT_FALSE(dialogs[3]->activeSelf());
  EXPECT_TRUE(toggles[kHelp]->isOn()) << "the enable step does not touch the toggles";
  // The frame step finds the help toggle on while its dialog is hidden, and brings the toggle into
  // line with the dialog.
  ui.frame();
  EXPECT_FALSE(toggles[kHelp]->isOn());
  EXPECT_TRUE(toggles[kTelemetry]->isOn()) << "telemetry is not followed";
  EXPECT_FALSE(display->showData) << "the display stays off until the toggle is switched again";
}

TEST_P(MenuOverlayTest, EachDialogToggleShowsAndHidesItsDialogAndHidesTheEscapeDialog) {
  // Entry i - 1 belongs to toggle i: kCharts is 1 and takes the toolbar at 0, kHelp is 5 and takes
  // dialogs[3] at 4.
  SceneObject* targets[] = {&toolbar->object(), dialogs[0], dialogs[1], dialogs[2], dialogs[3]};
  for (int i = kCharts; i <= kHelp; ++i) {
    // Shown again before each of the two switches, so that switching on and switching off are each
    // proved to hide it.
    escape->object().setActive(true);
    toggles[i]->setIsOn(true);
    EXPECT_TRUE(targets[i - 1]->activeSelf()) << targets[i - 1]->name();
    EXPECT_FALSE(escapeShown()) << targets[i - 1]->name();
    escape->object().setActive(true);
    toggles[i]->setIsOn(false);
    EXPECT_FALSE(targets[i - 1]->activeSelf()) << targets[i - 1]->name();
    EXPECT_FALSE(escapeShown()) << targets[i - 1]->name();
  }
}

TEST_P(MenuOverlayTest, TwoDialogsMayBeShownAtOnce) {
  toggles[kSetup]->setIsOn(true);
  toggles[kHelp]->setIsOn(true);
  // Gives the overlay's frame step the chance to close one of the two before they are checked.
  ui.frame();
  EXPECT_TRUE(dialogs[0]->activeSelf());
  EXPECT_TRUE(dialogs[3]->activeSelf());
}

TEST_P(MenuOverlayTest, ADialogThatClosesItselfTurnsItsToggleOffOneFrameLater) {
  auto& closer = dialogs[0]->addComponent<CloseOnKeyOrClick>();
  closer.closeItem = dialogs[0];
  dismissQuickStart();
  toggles[kSetup]->setIsOn(true);
  ui.frame();
  ui.press({200, 200});
  // Shown between press and release, so that finding it hidden afterwards shows that the toggle
  // was switched off through its handler.
  escape->object().setActive(true);
  // The click closes the dialog in the release frame's event pass; the overlay's frame step
  // comes after that pass and follows it.
  ui.release({200, 200});
  EXPECT_FALSE(dialogs[0]->activeSelf());
  EXPECT_FALSE(toggles[kSetup]->isOn());
  EXPECT_FALSE(escapeShown()) << "the toggle's handler ran and hid the escape dialog";

  // Closed by other code after the overlay's step: followed in the next frame.
  toggles[kSetup]->setIsOn(true);
  dialogs[0]->setActive(false);
  // No frame has passed since the dialog was hidden, so the toggle still lags behind it.
  EXPECT_TRUE(toggles[kSetup]->isOn());
  ui.frame();
  EXPECT_FALSE(toggles[kSetup]->isOn());
}

TEST_P(MenuOverlayTest, ClosingADialogByItsKeyNeitherOpensTheEscapeDialog) {
  // closeItem is left unset here, and the dialog is still expected to close itself.
  dialogs[3]->addComponent<CloseOnKeyOrClick>();
  dismissQuickStart();
  toggles[kHelp]->setIsOn(true);
  ui.frame();
  // One press is seen by the closing dialog and by the overlay in the same frame. The overlay must
  // not take the freshly closed dialog for "nothing open", in either creation order.
  ui.key(Key::Escape);
  EXPECT_FALSE(dialogs[3]->activeSelf());
  EXPECT_FALSE(escapeShown());
  ui.frame();
  EXPECT_FALSE(toggles[kHelp]->isOn());
  ui.key(Key::Escape);
  EXPECT_TRUE(escapeShown()) << "the next press, with nothing open, opens it";
}

TEST_P(MenuOverlayTest, TheTelemetryToggleSwitchesTheDisplayOnTheVehicleOrItsChildren) {
  toggles[kTelemetry]->setIsOn(true);
  EXPECT_TRUE(display->showData);
  toggles[kTelemetry]->setIsOn(false);
  EXPECT_FALSE(display->showData);
  // The display is looked up when the toggle is switched, so bringing the object back later does
  // not make up for the missed switch.
  display->object().setActive(false);  // an inactive child is not found
  toggles[kTelemetry]->setIsOn(true);
  display->object().setActive(true);
  EXPECT_FALSE(display->showData);
}

// Presses 0, 2 and 4 leave the dialog shown, presses 1 and 3 leave it hidden. The second check, a
// frame later, catches a press that is acted on twice and so undoes itself.
TEST_P(MenuOverlayTest, TheEscapeKeyOpensAndClosesOnAlternatePresses) {
  dismissQuickStart();
  for (int press = 0; press < 5; ++press) {
    ui.key(Key::Escape);
    EXPECT_EQ(escapeShown(), press % 2 == 0) << "press " << press;
    ui.frame();
    EXPECT_EQ(escapeShown(), press % 2 == 0) << "the frame after press " << press;
  }
}

TEST_P(MenuOverlayTest, WhatBlocksTheEscapeDialog) {
  struct Case {
    const char* what;
    SceneObject* shown;
    bool opens;
  };
  // Lets the overlay's start show the quick-start panel now, so that it cannot disturb the first
  // case.
  ui.frame();
  const Case cases[] = {
      {"help dialog", dialogs[3], false},       {"setup dialog", dialogs[0], false},
      {"input dialog", dialogs[1], false},      {"config dialog", dialogs[2], false},
      {"quick-start panel", quickStart, false}, {"chart toolbar", &toolbar->object(), true},
      {"telemetry display only", nullptr, true},
  };
  for (const Case& c : cases) {
    // Each case starts with all six objects hidden, so only the one named in the case can block
    // the key.
    for (SceneObject* o : {dialogs[0], dialogs[1], dialogs[2], dialogs[3], quickStart, &toolbar->object()})
      o->setActive(false);
    escape->object().setActive(false);
    if (c.shown) c.shown->setActive(true);
    // On in every case. The last case shows nothing else, which proves that a visible telemetry
    // display does not block the key.
    display->showData = true;
    ui.key(Key::Escape);
    EXPECT_EQ(escapeShown(), c.opens) << c.what;
  }
}

TEST_P(MenuOverlayTest, BothOpeningAndClosingUseTheDialogsKey) {
  dismissQuickStart();
  // Changed after the build, so the overlay has to read the key from the dialog at the time of the
  // press and not keep a copy from its start.
  escape->escapeKey = Key::F1;
  ui.key(Key::Escape);
  EXPECT_FALSE(escapeShown());
  ui.key(Key::F1);
  EXPECT_TRUE(escapeShown());
  ui.key(Key::Escape);
  EXPECT_TRUE(escapeShown());
  ui.key(Key::F1);
  EXPECT_FALSE(escapeShown());
}

TEST_P(MenuOverlayTest, QuickStartIsShownAtStartAndClosesWhenTheEngineRuns) {
  ui.frame();
  EXPECT_TRUE(quickStart->activeSelf());
  // A second frame without input or a running engine shows that the panel does not close by
  // itself.
  ui.frame();
  EXPECT_TRUE(quickStart->activeSelf());
  vehicle->set(VehicleStateBus::kVehicleChannel, VehicleStateBus::kEngineRunning, 1);
  ui.frame();
  EXPECT_FALSE(quickStart->activeSelf());
}

TEST_P(MenuOverlayTest, QuickStartClosesOnAnyPrimaryPress) {
  ui.frame();
  // The point lies outside the panel, whose box starts at x 200 and is 800 wide, so the press need
  // not hit the panel to count.
  ui.press({1200, 500}, 1);
  EXPECT_TRUE(quickStart->activeSelf()) << "a secondary button does not count";
  ui.release({1200, 500}, 1);
  ui.press({1200, 500});
  // Checked before any release: the press itself closes the panel.
  EXPECT_FALSE(quickStart->activeSelf());
}

namespace {
/// The same scene, built by each test with its own start conditions.
struct MenuOverlayStartTest : MenuOverlayTest {
  // Left empty so that the scene is not built twice: each test calls build() itself, with its own
  // arguments.
  void SetUp() override {}
};
}  // namespace

// The derived fixture is a suite of its own, and the parameter values of MenuOverlayTest do not
// carry over to it.
INSTANTIATE_TEST_SUITE_P(EitherOrder, MenuOverlayStartTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OverlayFirst" : "DialogFirst"; });

TEST_P(MenuOverlayStartTest, WithoutAVehicleTheQuickStartKeepsItsStateAndOnlyAPressClosesIt) {
  build(/*withVehicle=*/false);
  ui.frame();
  EXPECT_FALSE(quickStart->activeSelf()) << "not shown at start";
  quickStart->setActive(true);  // the scene shows it
  // The flag reaches the real bus, but the overlay holds no vehicle to read it from, so the panel
  // stays.
  vehicle->set(VehicleStateBus::kVehicleChannel, VehicleStateBus::kEngineRunning, 1);
  ui.frame();
  EXPECT_TRUE(quickStart->activeSelf());
  ui.press({1200, 500});
  EXPECT_FALSE(quickStart->activeSelf());
}

TEST_P(MenuOverlayStartTest, ADisabledVehicleShowsNoQuickStart) {
  build();
  // Done after the build and before the first frame, because the overlay judges the vehicle in its
  // start.
  vehicle->setEnabled(false);
  ui.frame();  // the overlay's start
  EXPECT_FALSE(quickStart->activeSelf());
}

TEST_P(MenuOverlayStartTest, AnInactiveVehicleShowsNoQuickStart) {
  build();
  // Here the component stays enabled and only its object is inactive, which must count the same as
  // a disabled vehicle.
  vehicle->object().setActive(false);
  ui.frame();
  EXPECT_FALSE(quickStart->activeSelf());
}

TEST_P(MenuOverlayTest, DisablingRemovesTheSixHandlersAndLeavesTheDialogs) {
  toggles[kSetup]->setIsOn(true);
  overlay->setEnabled(false);
  for (Toggle* t : toggles) EXPECT_TRUE(t->onValueChanged.empty());
  EXPECT_TRUE(dialogs[0]->activeSelf());
  // With the handler gone, switching the toggle no longer reaches the dialog.
  toggles[kHelp]->setIsOn(true);
  EXPECT_FALSE(dialogs[3]->activeSelf());
}

// Goes through the pointer events instead of setIsOn(), so it also covers the way from a click to
// the handler. The second click must close the dialog again.
TEST_P(MenuOverlayTest, ClickingAToggleOpensItsDialog) {
  dismissQuickStart();
  ui.click(centreOf(toggles[kConfig]));
  EXPECT_TRUE(dialogs[2]->activeSelf());
  ui.click(centreOf(toggles[kConfig]));
  EXPECT_FALSE(dialogs[2]->activeSelf());
}

TEST_P(MenuOverlayTest, ChartsOnShowsTheToolbarAndItsClosingIsFollowed) {
  toggles[kCharts]->setIsOn(true);
  EXPECT_TRUE(toolbar->object().activeSelf());
  // Hidden behind the toggle's back: the toolbar is followed in the next frame just as the dialogs
  // are.
  toolbar->object().setActive(false);
  ui.frame();
  EXPECT_FALSE(toggles[kCharts]->isOn());
}
