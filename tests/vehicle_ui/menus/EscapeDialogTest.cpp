// The escape dialog's buttons and key, and the close-on-key-or-click behaviour.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/vehicle_sim/SimVehicleReset.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/menus/CloseOnKeyOrClick.h"
#include "vehicle_ui/menus/EscapeDialog.h"
#include "tests/TestRuntime.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

/// Notes where the vehicle was when the dialog closed.
struct CloseWatcher : Component {
  static constexpr const char* kClassName = "CloseWatcher";
  const char* className() const override { return kClassName; }
  SceneObject* watched = nullptr;
  // No test places the vehicle here, so a watcher whose onDisable() never ran cannot pass by
  // accident.
  Vec3 seenAtClose{-1, -1, -1};
  void onDisable() override { seenAtClose = watched->position(); }
};

/// Shows a panel from its frame update when a key goes down, as the menu overlay does.
struct KeyOpener : Component {
  static constexpr const char* kClassName = "KeyOpener";
  const char* className() const override { return kClassName; }
  SceneObject* panel = nullptr;
  int key = Key::Escape;
  void onUpdate() override {
    if (runtime().input().keyDown(key)) panel->setActive(true);
  }
};

// The buttons are kept in an array as well as in the dialog's fields, so a test can still click
// one after its field has been cleared.
struct EscapeDialogTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  EscapeDialog* dialog = nullptr;
  Button* buttons[4] = {};  // continue, reset car, reset demo, quit

  void SetUp() override {
    vehicle = &ui.vehicle();
    SceneObject& body = ui.box("escapeDialog", {400, 200}, {400, 300});
    dialog = &body.addComponent<EscapeDialog>();
    dialog->vehicle = vehicle;
    const char* names[] = {"continueButton", "resetCarButton", "resetDemoButton", "quitDemoButton"};
    // The lower edges lie at 220, 160, 100 and 40. With a height of 50 that leaves gaps of 10, so
    // a click on one centre cannot hit a neighbour.
    for (int i = 0; i < 4; ++i) buttons[i] = &ui.box(names[i], {50, 220.0f - 60 * i}, {300, 50}, &body).addComponent<Button>();
    dialog->continueButton = buttons[0];
    dialog->resetCarButton = buttons[1];
    dialog->resetDemoButton = buttons[2];
    dialog->quitDemoButton = buttons[3];
    ui.build();
  }
  bool shown() const { return dialog->object().activeSelf(); }
};

}  // namespace

// The literal pins the numeric key code, which a comparison with Key::Escape would not do.
TEST_F(EscapeDialogTest, TheKeyIsEscapeByDefault) { EXPECT_EQ(dialog->escapeKey, 27); }

// The click goes through the pointer and the canvas, which also proves that the button can be hit;
// most of the other tests call click() on the button directly.
TEST_F(EscapeDialogTest, ContinueClosesTheDialog) {
  ui.click(buttons[0]->object().getComponent<RectTransform>()->canvasCenter());
  EXPECT_FALSE(shown());
}

// Closing the dialog disables the watcher, which then records the vehicle's position. The reset
// lifts the vehicle from height 0 to 2, so a dialog that closed first would leave (5, 0, 5) in the
// watcher instead of (5, 2, 5).
TEST_F(EscapeDialogTest, ResetCarResetsTheVehicleThenCloses) {
  auto& reset = vehicle->object().addComponent<SimVehicleReset>();
  reset.heightIncrement = 2;
  vehicle->object().setPosition({5, 0, 5});
  auto& watcher = dialog->object().addComponent<CloseWatcher>();
  watcher.watched = &vehicle->object();
  buttons[1]->click();
  EXPECT_EQ(vehicle->object().position(), (Vec3{5, 2, 5}));
  EXPECT_FALSE(shown());
  EXPECT_EQ(watcher.seenAtClose, (Vec3{5, 2, 5})) << "the reset ran before the dialog closed";
}

// The dialog closes only when it has found something to reset. The child sits at the vehicle's
// position, so it would leave (1, 1, 1) if its own reset component were used. The second half
// checks a null vehicle with the same outcome.
TEST_F(EscapeDialogTest, ResetCarWithoutAResetComponentOnTheVehiclesOwnObjectDoesNothing) {
  SceneObject& child = ui.object("Body", &vehicle->object());
  child.addComponent<SimVehicleReset>();  // children are not searched
  vehicle->object().setPosition({1, 1, 1});
  buttons[1]->click();
  EXPECT_TRUE(shown());
  EXPECT_EQ(child.position(), (Vec3{1, 1, 1}));

  dialog->vehicle = nullptr;
  buttons[1]->click();
  EXPECT_TRUE(shown());
}

// The runtime records the request instead of ending the process, which lets the test go on to read
// the exit code.
TEST_F(EscapeDialogTest, QuitEndsTheApplicationWithCodeZero) {
  buttons[3]->click();
  EXPECT_TRUE(ui.rt.app().quitRequested());
  EXPECT_EQ(ui.rt.app().exitCode(), 0);
}

// The opener shows the dialog in its frame update, and the dialog's late update follows in the
// same frame while the key still counts as just pressed. Without a guard for that frame it would
// close at once. On the second press the opener finds the panel already active, and the dialog's
// late update then closes it.
TEST_F(EscapeDialogTest, TheKeyClosesItButNotInTheFrameItWasShown) {
  ui.rt.scene().beginBatch();
  KeyOpener& opener = ui.object("Opener").addComponent<KeyOpener>();
  opener.panel = &dialog->object();
  ui.rt.scene().endBatch();
  ui.frame();  // both have started: the dialog's late update runs as soon as it is shown
  dialog->object().setActive(false);
  ui.key(Key::Escape);
  EXPECT_TRUE(shown()) << "the press that showed it does not close it";
  ui.frame();
  EXPECT_TRUE(shown());
  ui.key(Key::Escape);
  EXPECT_FALSE(shown());
}

// The configured key replaces Escape instead of being added to it.
TEST_F(EscapeDialogTest, AnotherKeyCanBeConfigured) {
  dialog->escapeKey = 'q';
  ui.key(Key::Escape);
  EXPECT_TRUE(shown());
  ui.key('q');
  EXPECT_FALSE(shown());
}

// Exactly one listener for each button matters as much as having one: attaching without detaching
// would add another at every showing. The quit button serves as the probe because its effect can
// be seen on the application even while the dialog is hidden.
TEST_F(EscapeDialogTest, HidingDetachesTheButtonsAndShowingAttachesThemAgain) {
  for (Button* b : buttons) EXPECT_EQ(b->onClick.listeners().size(), 1u);
  dialog->object().setActive(false);
  for (Button* b : buttons) EXPECT_TRUE(b->onClick.listeners().empty());
  buttons[3]->click();
  EXPECT_FALSE(ui.rt.app().quitRequested());
  dialog->object().setActive(true);
  buttons[3]->click();
  EXPECT_TRUE(ui.rt.app().quitRequested());
}

// The fields are cleared while the dialog is hidden, because that is when no handler is attached
// and the next showing reads them afresh. The button objects still exist, so clicking the former
// continue button shows that nothing listens to it.
TEST_F(EscapeDialogTest, MissingButtonsGetNoHandler) {
  dialog->object().setActive(false);
  dialog->continueButton = nullptr;
  dialog->quitDemoButton = nullptr;
  dialog->object().setActive(true);
  EXPECT_TRUE(buttons[0]->onClick.listeners().empty());
  EXPECT_EQ(buttons[1]->onClick.listeners().size(), 1u);
  buttons[0]->click();
  EXPECT_TRUE(shown());
}

// The builder runs once for the first load and once more for the reload, hence the expected count
// of 2. Registering another scene first gives "drive" index 1, so a dialog that always loaded
// index 0 would be noticed.
TEST(EscapeDialogReload, ResetDemoReloadsTheActiveSceneByItsBuildIndex) {
  test::TestRuntime rt;
  int builds = 0;
  rt.scenes().add("other", [](Scene&) {});
  rt.scenes().add("drive", [&](Scene& s) {
    ++builds;
    SceneObject& o = s.createObject("escapeDialog");
    Button& b = s.createObject("resetDemoButton", &o).addComponent<Button>();
    o.addComponent<EscapeDialog>().resetDemoButton = &b;
  });
  ASSERT_TRUE(rt.loadSceneNow("drive"));
  // Hiding and showing attaches the handlers again, now that the button field is certain to be
  // set. The second lookup passes true because the dialog is inactive by then.
  rt.scene().find("escapeDialog")->setActive(false);
  rt.scene().find("escapeDialog", true)->setActive(true);
  rt.scene().find("resetDemoButton")->getComponent<Button>()->click();
  // The reload is checked only after a frame has run, and the objects are looked up again because
  // the old ones belong to the previous build.
  rt.frame(1.0f / 60);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(rt.activeSceneName(), "drive");
  EXPECT_EQ(rt.activeSceneBuildIndex(), 1);
  ASSERT_NE(rt.scene().find("escapeDialog"), nullptr) << "the dialog starts again with the scene";
}

namespace {

// The closer sits on the panel, its close item is the background inside it, and the mark is a
// child of that background. This lets a click land on the close item itself or on something within
// it.
struct CloseOnKeyOrClickTest : ::testing::Test {
  UiScene ui;
  SceneObject* panel = nullptr;
  SceneObject* background = nullptr;
  SceneObject* mark = nullptr;
  CloseOnKeyOrClick* closer = nullptr;

  void SetUp() override {
    panel = &ui.box("helpDialog", {100, 100}, {600, 400});
    closer = &panel->addComponent<CloseOnKeyOrClick>();
    background = &ui.box("Background", {0, 0}, {600, 400}, panel);
    mark = &ui.box("Mark", {10, 10}, {50, 50}, background);  // drawn in front of the background
    closer->closeItem = background;
    ui.build();
  }
};

}  // namespace

// The key 'x' comes first to show that the closer does not react to just any key.
TEST_F(CloseOnKeyOrClickTest, ClosesOnItsKey) {
  EXPECT_EQ(closer->closeKey, Key::Escape);
  ui.key('x');
  EXPECT_TRUE(panel->activeSelf());
  ui.key(Key::Escape);
  EXPECT_FALSE(panel->activeSelf());
}

// The point (400, 300) is the centre of the panel: 100 + 600 / 2 and 100 + 400 / 2. The mark
// covers 110 to 160 on both axes, so (135, 135) is its centre and hits the child, not the close
// item.
TEST_F(CloseOnKeyOrClickTest, OnlyALeftClickOnTheCloseItemItselfCloses) {
  struct Case {
    const char* what;
    Vec2 at;
    int button;
    bool closes;
  };
  const Case cases[] = {
      {"right click on the close item", {400, 300}, 1, false},
      {"left click on a child drawn in front of it", {135, 135}, 0, false},
      {"left click on the close item", {400, 300}, 0, true},
  };
  for (const Case& c : cases) {
    panel->setActive(true);
    ui.click(c.at, c.button);
    EXPECT_EQ(!panel->activeSelf(), c.closes) << c.what;
  }
}

// This is the same point that closes the panel when the close item is set.
TEST_F(CloseOnKeyOrClickTest, WithoutACloseItemOnlyTheKeyCloses) {
  closer->closeItem = nullptr;
  ui.click({400, 300});
  EXPECT_TRUE(panel->activeSelf());
}
