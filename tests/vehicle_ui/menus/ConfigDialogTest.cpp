// The configuration dialog: the camera's field of view, and the input lock while typing.
#include <gtest/gtest.h>

#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/menus/ConfigDialog.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

/// An input component that counts how often it is switched on and off.
struct InputProbe : Component {
  static constexpr const char* kClassName = "InputProbe";
  const char* className() const override { return kClassName; }
  int enables = 0, disables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

// Must match the wording the dialog logs, because the test for a changed list searches the log for
// it.
const char* const kWarning =
    "configDialog: inconsistency between saved states and input component list. States not restored.";

// One input starts enabled and the other disabled, so a correct restore can be told apart from
// simply switching everything on.
struct ConfigDialogTest : ::testing::Test {
  UiScene ui;
  ConfigDialog* dialog = nullptr;
  Camera* camera = nullptr;
  Slider* fov = nullptr;
  InputField* host = nullptr;
  InputField* port = nullptr;
  InputProbe* keyboard = nullptr;  // starts enabled
  InputProbe* wheel = nullptr;     // starts disabled

  void SetUp() override {
    camera = &ui.object("driverCamera").addComponent<Camera>();
    camera->fieldOfView = 60;
    SceneObject& body = ui.box("configDialog", {100, 100}, {600, 400});
    dialog = &body.addComponent<ConfigDialog>();
    fov = &ui.box("cameraFov", {20, 340}, {300, 30}, &body).addComponent<Slider>();
    // The camera's 60 lies inside this range and is copied unchanged; values outside it are
    // clamped by the slider.
    fov->setRange(30, 90);
    host = &ui.box("motionSimtoolsHost", {20, 200}, {300, 40}, &body).addComponent<InputField>();
    port = &ui.box("motionSimtoolsPort", {20, 140}, {300, 40}, &body).addComponent<InputField>();
    SceneObject& vehicle = ui.object("Vehicle");
    keyboard = &vehicle.addComponent<InputProbe>();
    wheel = &vehicle.addComponent<InputProbe>();
    wheel->setEnabled(false);
    dialog->cameraFov = fov;
    dialog->driverCamera = camera;
    dialog->motionSimtoolsHost = host;
    dialog->motionSimtoolsPort = port;
    // The order matters to the dialog, which saves one enabled state for each entry and restores
    // them against the same list.
    dialog->inputComponents = {keyboard, wheel};
    ui.build();
    ui.frame();
  }
  // Gives the canvas position to press, so focus is gained through real pointer events.
  Vec2 centreOf(Component* c) { return c->object().getComponent<RectTransform>()->canvasCenter(); }
  void show(bool shown) { dialog->object().setActive(shown); }
};

}  // namespace

// Showing must set the slider without triggering its handler. Otherwise the clamped 90 would be
// written straight back and the camera would lose its 120. Only the later move to 45 may reach the
// camera.
TEST_F(ConfigDialogTest, ShowingCopiesTheCameraIntoTheSliderWithoutWritingTheCamera) {
  EXPECT_EQ(fov->value(), 60);
  show(false);
  camera->fieldOfView = 120;  // outside the slider's range
  show(true);
  EXPECT_EQ(fov->value(), 90) << "the slider clamps";
  EXPECT_EQ(camera->fieldOfView, 120) << "until the slider is moved";
  fov->setValue(45);
  EXPECT_EQ(camera->fieldOfView, 45);
}

// The handler lives only while the dialog is shown, so moving the slider to 80 while hidden leaves
// the camera at 60.
TEST_F(ConfigDialogTest, OnlyAShownDialogWritesTheCamera) {
  show(false);
  fov->setValue(80);
  EXPECT_EQ(camera->fieldOfView, 60);
  EXPECT_TRUE(fov->onValueChanged.empty()) << "the adapter attached at enable is detached again";
}

// Each reference is changed while the dialog is hidden, because handlers are attached on showing.
// In the second half the slider holds 70; had the dialog still copied the camera into it, it would
// read 60.
TEST_F(ConfigDialogTest, WithoutCameraOrSliderTheFieldOfViewIsLeftAlone) {
  show(false);
  dialog->driverCamera = nullptr;
  show(true);
  fov->setValue(40);
  EXPECT_EQ(camera->fieldOfView, 60);
  show(false);
  dialog->driverCamera = camera;
  dialog->cameraFov = nullptr;
  fov->setValue(70);
  show(true);
  EXPECT_EQ(fov->value(), 70) << "not read into a slider the dialog does not have";
  EXPECT_EQ(camera->fieldOfView, 60);
}

// The lock must already hold after the press, before the button is released. The later click at x
// 1200 falls outside the dialog, which spans 100 to 700, and so takes the focus away. The restore
// is checked after one more frame.
TEST_F(ConfigDialogTest, TypingSwitchesTheInputsOffAndEndingItRestoresThem) {
  ui.press(centreOf(host));
  EXPECT_FALSE(keyboard->enabled()) << "locked in the frame of the click";
  EXPECT_FALSE(wheel->enabled());
  ui.release(centreOf(host));
  ui.click({1200, 50});  // focus elsewhere
  ui.frame();
  EXPECT_TRUE(keyboard->enabled());
  EXPECT_FALSE(wheel->enabled()) << "restored as it was: disabled";
}

// The counters are read after the first lock, so a restore and a new lock between the two fields
// would raise both by one. A second save without a restore would be worse: it would record the
// keyboard as disabled, and ending the typing would leave it off.
TEST_F(ConfigDialogTest, MovingFromHostToPortKeepsTheLock) {
  ui.click(centreOf(host));
  int enables = keyboard->enables, disables = keyboard->disables;
  ui.click(centreOf(port));
  ui.frame();
  EXPECT_TRUE(port->isFocused());
  EXPECT_FALSE(host->isFocused());
  EXPECT_EQ(keyboard->enables, enables) << "no restore in between";
  EXPECT_EQ(keyboard->disables, disables) << "no second save";
  port->deactivate();
  ui.frame();
  EXPECT_TRUE(keyboard->enabled());
}

// The saved states are keyboard on and wheel off. Hiding applies them but leaves the restore
// pending, so the next showing applies them again and overrides the change made in between. After
// that the pending flag is clear, and a keyboard switched off stays off.
TEST_F(ConfigDialogTest, HidingWhileTypingRestoresAtOnceAndAgainAtTheNextShowing) {
  host->activate();
  ui.frame();
  ASSERT_FALSE(keyboard->enabled());
  show(false);
  EXPECT_TRUE(keyboard->enabled());
  EXPECT_FALSE(wheel->enabled());
  keyboard->setEnabled(false);  // something else switches it off meanwhile
  show(true);
  ui.frame();
  EXPECT_TRUE(keyboard->enabled()) << "restored a second time with the flags saved before";
  keyboard->setEnabled(false);
  ui.frame();
  EXPECT_FALSE(keyboard->enabled()) << "the flag is clear now: no third restore";
}

// No saved states against no components counts as a match, so the inconsistency warning must not
// appear.
TEST_F(ConfigDialogTest, AnEmptyListLocksAndUnlocksNothing) {
  dialog->inputComponents.clear();
  host->activate();
  ui.frame();
  host->deactivate();
  ui.frame();
  EXPECT_TRUE(keyboard->enabled());
  EXPECT_TRUE(ui.rt.log().entries().empty());
}

// Two states were saved but the list now has three entries, so they can no longer be paired. The
// dialog restores none of them, and the keyboard stays as the lock left it.
TEST_F(ConfigDialogTest, AListChangedWhileLockedIsNotRestoredAndWarns) {
  host->activate();
  ui.frame();
  dialog->inputComponents.push_back(keyboard);
  host->deactivate();
  ui.frame();
  EXPECT_FALSE(keyboard->enabled());
  EXPECT_TRUE(ui.rt.log().contains(kWarning, LogLevel::Warning));
  EXPECT_EQ(ui.rt.log().entries().size(), 1u) << "the dialog's only message";
}

// A null entry must not stop the entries after it from being locked and restored, nor count as a
// changed list, which would log the warning.
TEST_F(ConfigDialogTest, AMissingInputComponentIsSkipped) {
  dialog->inputComponents = {nullptr, keyboard};
  host->activate();
  ui.frame();
  EXPECT_FALSE(keyboard->enabled());
  host->deactivate();
  ui.frame();
  EXPECT_TRUE(keyboard->enabled());
  EXPECT_TRUE(ui.rt.log().entries().empty());
}
