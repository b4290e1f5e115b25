// The input configuration dialog: keyboard driving, with gamepad and wheel falling back to it.
#include <gtest/gtest.h>

#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/menus/InputConfigDialog.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

// The widgets are named after the dialog's fields, so tests can look them up by name and check
// whole groups through the two lists.
struct InputConfigDialogTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  SimKeyboardInput* keys = nullptr;
  InputConfigDialog* dialog = nullptr;
  SceneObject* body = nullptr;
  std::vector<Toggle*> toggles;  // every toggle of the dialog, by field name below
  std::vector<Slider*> sliders;
  Dropdown* model = nullptr;
  Button* debugButton = nullptr;
  SceneObject* debugPanel = nullptr;
  Text* message = nullptr;

  // Returns null for an unknown name, and the tests use the result unchecked, so a name must match
  // one given in build().
  Toggle* toggle(const std::string& name) {
    for (Toggle* t : toggles)
      if (t->object().name() == name) return t;
    return nullptr;
  }
  // Registering each toggle here is what lets the test for detached handlers cover them all.
  Toggle& makeToggle(const std::string& name) {
    Toggle& t = ui.object(name, body).addComponent<Toggle>();
    toggles.push_back(&t);
    return t;
  }
  Slider& makeSlider(const std::string& name) {
    Slider& s = ui.object(name, body).addComponent<Slider>();
    sliders.push_back(&s);
    return s;
  }

  /// Builds the dialog, hidden unless `shown`; the keyboard input on a child of the vehicle.
  void build(bool shown = false, bool withVehicle = true, bool runFirstFrame = true) {
    vehicle = &ui.vehicle();
    keys = &ui.object("Input", &vehicle->object()).addComponent<SimKeyboardInput>();
    // Starts disabled so that finding it enabled later proves the dialog did it.
    keys->setEnabled(false);
    body = &ui.object("inputDialog");
    dialog = &body->addComponent<InputConfigDialog>();
    InputConfigDialog& d = *dialog;
    // The vehicle and its keyboard input exist either way; only the dialog's reference is left
    // out, so tests can check that they stay untouched.
    d.vehicle = withVehicle ? vehicle : nullptr;
    d.keyboard = &makeToggle("keyboard");
    d.xbox = &makeToggle("xbox");
    d.wheel = &makeToggle("wheel");
    d.xbox1 = &makeToggle("xbox1");
    d.xbox2 = &makeToggle("xbox2");
    d.xbox3 = &makeToggle("xbox3");
    d.xbox4 = &makeToggle("xbox4");
    d.xboxNonLinearity = &makeSlider("xboxNonLinearity");
    d.xboxDeadZone = &makeSlider("xboxDeadZone");
    d.device1 = &makeToggle("device1");
    d.device2 = &makeToggle("device2");
    d.device3 = &makeToggle("device3");
    d.device4 = &makeToggle("device4");
    model = d.deviceModel = &ui.object("deviceModel", body).addComponent<Dropdown>();
    model->setOptions({"G29", "T300"});
    d.deviceClutchPresent = &makeToggle("deviceClutchPresent");
    d.deviceClutchAbsent = &makeToggle("deviceClutchAbsent");
    d.deviceThrottle = &makeSlider("deviceThrottle");
    d.deviceBrake = &makeSlider("deviceBrake");
    d.deviceClutch = &makeSlider("deviceClutch");
    d.deviceIntensity = &makeSlider("deviceIntensity");
    d.deviceLinearity = &makeSlider("deviceLinearity");
    d.deviceFriction = &makeSlider("deviceFriction");
    d.deviceUIShow = &makeToggle("deviceUIShow");
    d.deviceUIHide = &makeToggle("deviceUIHide");
    message = d.messageBox = &ui.object("messageBox", body).addComponent<Text>();
    debugButton = d.deviceDebugInfo = &ui.object("deviceDebugInfo", body).addComponent<Button>();
    debugPanel = d.deviceDebugInfoPanel = &ui.object("deviceDebugInfoPanel", body);
    // Set without notifying, like the stale message below, to give the dialog something that it
    // must clear.
    toggle("wheel")->setIsOnWithoutNotify(true);  // the scene's initial choice
    message->text = "left over";
    // Decided before the scene is built, so a hidden dialog is not enabled until a test opens it.
    body->setActive(shown);
    ui.build();
    // Skipping this frame leaves a shown dialog enabled but not yet started, which the tests of
    // the start behaviour need.
    if (runFirstFrame) ui.frame();
  }
  // Opening includes a frame so that the dialog's start has run as well; closing needs none,
  // because its handlers are detached at once.
  void open() {
    body->setActive(true);
    ui.frame();
  }
  void close() { body->setActive(false); }
  bool messageIs(const std::string& text, const Color& color) { return message->text == text && message->color == color; }
};

}  // namespace

// The other tests compare against the dialog's own warning colour, so only this one would notice a
// changed default.
TEST_F(InputConfigDialogTest, TheWarningColourIsThePackagesLightOrange) {
  build();
  EXPECT_EQ(dialog->warningMessageColor, Palette::lightOrange);
  EXPECT_EQ(dialog->defaultMessageColor, Color::white());
}

// Creation clears the wheel toggle, and the first showing then finds no device chosen and selects
// the keyboard. That choice enables the input, hides the debug panel and empties the message.
TEST_F(InputConfigDialogTest, TheFirstOpeningStartsOnTheKeyboard) {
  build();
  EXPECT_FALSE(keys->enabled()) << "nothing happens before the dialog is first shown";
  open();
  EXPECT_TRUE(toggle("keyboard")->isOn());
  EXPECT_FALSE(toggle("wheel")->isOn()) << "the scene's choice was cleared at creation";
  EXPECT_FALSE(toggle("xbox")->isOn());
  EXPECT_TRUE(keys->enabled());
  EXPECT_FALSE(debugPanel->activeSelf());
  EXPECT_TRUE(messageIs("", Color::white()));
}

TEST_F(InputConfigDialogTest, GamepadAndWheelFallBackToTheKeyboardWithAWarning) {
  // Covers the main toggle of each device kind and one of its numbered slots, since choosing
  // either must trigger the same fallback.
  struct Case {
    const char* toggleName;
    const char* message;
  };
  const Case cases[] = {
      {"xbox", "Xbox Gamepad support not available.\nUsing keyboard."},
      {"xbox2", "Xbox Gamepad support not available.\nUsing keyboard."},
      {"wheel", "Wheel device support not available.\nUsing keyboard."},
      {"device3", "Wheel device support not available.\nUsing keyboard."},
  };
  build(true);
  for (const Case& c : cases) {
    // The input and the panel are put into the opposite state before every case, so the result of
    // the previous case cannot satisfy the checks.
    keys->setEnabled(false);
    debugPanel->setActive(true);
    toggle(c.toggleName)->setIsOn(true);
    EXPECT_TRUE(keys->enabled()) << c.toggleName;
    EXPECT_FALSE(debugPanel->activeSelf()) << c.toggleName;
    EXPECT_TRUE(messageIs(c.message, dialog->warningMessageColor)) << c.toggleName;
    EXPECT_TRUE(toggle(c.toggleName)->isOn()) << "the choice stays on: " << c.toggleName;
    toggle(c.toggleName)->setIsOn(false);
    EXPECT_TRUE(messageIs(c.message, dialog->warningMessageColor)) << "switching off does nothing: " << c.toggleName;
  }
}

TEST_F(InputConfigDialogTest, ChoosingTheKeyboardClearsAWarning) {
  build(true);
  toggle("xbox")->setIsOn(true);
  // The keyboard toggle has been on since the first showing. Turning it off first makes the next
  // line a real change that reaches the handler.
  toggle("keyboard")->setIsOn(false);
  toggle("keyboard")->setIsOn(true);
  EXPECT_TRUE(messageIs("", Color::white()));
}

// The warning is up, the input is off and the panel is visible: a state that both the keyboard
// choice and the device fallback would alter. The widgets do have handlers, one each, but running
// them must leave all three as they are.
TEST_F(InputConfigDialogTest, TuningWidgetsAndTheDebugButtonAreWiredToNothing) {
  build(true);
  toggle("xbox")->setIsOn(true);
  keys->setEnabled(false);
  debugPanel->setActive(true);
  for (Slider* s : sliders) {
    EXPECT_EQ(s->onValueChanged.size(), 1u) << s->object().name();
    s->setValue(0.7f);
  }
  EXPECT_EQ(model->onValueChanged.size(), 1u);
  model->setValue(1);
  for (const char* name : {"deviceClutchPresent", "deviceUIShow"}) {
    EXPECT_EQ(toggle(name)->onValueChanged.size(), 1u) << name;
    toggle(name)->setIsOn(true);
  }
  // Only one toggle of each pair gets a handler; its opposite has none even while the dialog is
  // shown.
  for (const char* name : {"deviceClutchAbsent", "deviceUIHide"}) EXPECT_TRUE(toggle(name)->onValueChanged.empty()) << name;
  EXPECT_EQ(debugButton->onClick.listeners().size(), 1u);
  debugButton->click();
  EXPECT_FALSE(keys->enabled());
  EXPECT_TRUE(debugPanel->activeSelf());
  EXPECT_TRUE(messageIs(InputConfigDialog::kXboxMessage, dialog->warningMessageColor));
}

// The keyboard is selected on showing only when no device is chosen. Here the gamepad is still on,
// so reopening must neither turn the keyboard toggle back on nor clear the warning.
TEST_F(InputConfigDialogTest, ReopeningWithTheGamepadChosenKeepsItAndItsWarning) {
  build(true);
  toggle("keyboard")->setIsOn(false);
  toggle("xbox")->setIsOn(true);
  close();
  open();
  EXPECT_FALSE(toggle("keyboard")->isOn());
  EXPECT_TRUE(messageIs(InputConfigDialog::kXboxMessage, dialog->warningMessageColor));
}

// The toggle is switched off while the dialog is hidden, so no handler sees it. On reopening, the
// dialog finds nothing chosen and must both turn the toggle on and enable the input again.
TEST_F(InputConfigDialogTest, ReopeningWithNothingChosenPutsTheKeyboardBack) {
  build(true);
  close();
  toggle("keyboard")->setIsOn(false);
  keys->setEnabled(false);
  open();
  EXPECT_TRUE(toggle("keyboard")->isOn());
  EXPECT_TRUE(keys->enabled());
}

// The first enable has already selected the keyboard, so choosing the gamepad now leaves two
// choices on. The start settles this in favour of the device.
TEST_F(InputConfigDialogTest, AtStartAChosenDeviceTurnsTheKeyboardToggleOff) {
  build(true, true, /*runFirstFrame=*/false);
  ASSERT_TRUE(toggle("keyboard")->isOn());
  toggle("xbox")->setIsOn(true);  // chosen between the first enable and the start
  ui.frame();
  EXPECT_FALSE(toggle("keyboard")->isOn());
  EXPECT_TRUE(messageIs(InputConfigDialog::kXboxMessage, dialog->warningMessageColor))
      << "the keyboard is not chosen, so the start does not clear the warning";
}

// The first enable has already applied the keyboard choice. The test undoes its effects by hand,
// so only the start can bring them back.
TEST_F(InputConfigDialogTest, AtStartTheKeyboardChoiceIsApplied) {
  build(true, true, /*runFirstFrame=*/false);
  keys->setEnabled(false);
  message->text = "stale";
  ui.frame();
  EXPECT_TRUE(keys->enabled());
  EXPECT_TRUE(messageIs("", Color::white()));
}

// The lists hold every toggle and slider made in build(), so a handler added to any of them
// without a matching detach fails here.
TEST_F(InputConfigDialogTest, HidingDetachesEveryHandler) {
  build(true);
  close();
  for (Toggle* t : toggles) EXPECT_TRUE(t->onValueChanged.empty()) << t->object().name();
  for (Slider* s : sliders) EXPECT_TRUE(s->onValueChanged.empty()) << s->object().name();
  EXPECT_TRUE(model->onValueChanged.empty());
  EXPECT_TRUE(debugButton->onClick.listeners().empty());
}

// Without a vehicle the device choices return before touching anything, so the message and the
// debug panel keep the values set here. The keyboard choice still empties the "left over" text,
// although it has no input to enable.
TEST_F(InputConfigDialogTest, WithoutAVehicleOnlyTheKeyboardChoiceDoesAnything) {
  build(true, /*withVehicle=*/false);
  EXPECT_FALSE(keys->enabled());
  EXPECT_TRUE(messageIs("", Color::white())) << "the keyboard choice still clears the message";
  message->text = "kept";
  debugPanel->setActive(true);
  toggle("xbox")->setIsOn(true);
  toggle("device1")->setIsOn(true);
  EXPECT_EQ(message->text, "kept") << "no warning either";
  EXPECT_TRUE(debugPanel->activeSelf());
}

// The input's object is inactive while the dialog opens and is activated only afterwards. The
// dialog does not search again at that point, so the input keeps the disabled state from build(),
// and nothing is logged about it.
TEST_F(InputConfigDialogTest, AKeyboardInputOnAnInactiveChildIsNotFound) {
  build();
  keys->object().setActive(false);
  open();
  keys->object().setActive(true);
  EXPECT_FALSE(keys->enabled());
  EXPECT_TRUE(ui.rt.log().entries().empty());
}
