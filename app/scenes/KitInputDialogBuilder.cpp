/*
 * Lays out the input dialog: a row choosing the device, three columns for keyboard, gamepad and
 * wheel, a message line and a debug panel. An InputConfigDialog on the root is created first and
 * passed to the helpers, which store their widgets in its fields. The keyboard column is plain
 * text and so takes no dialog. Small tables of pointers to members let loops create similar
 * widgets and still fill separate fields. The vehicle from parts goes to the dialog, the force
 * monitor and the debug readout.
 */
#include "app/scenes/KitInputDialogBuilder.h"

#include <array>
#include <string>

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/instruments/DeviceDebugInfo.h"
#include "vehicle_ui/instruments/ForceFeedbackMonitor.h"
#include "vehicle_ui/menus/HideOnStart.h"
#include "vehicle_ui/menus/InputConfigDialog.h"

namespace g51 {

namespace {

// The choice row ends at 62 + 46 = 108 below the top, so the columns begin 12 under it.
constexpr float kTop = -120;  ///< where the columns start, under the choice row

/// Four numbered toggles in a row, one of which is on.
void numberRow(UiBuilder& ui, SceneObject& parent, const char* prefix, float y,
               const std::array<Ref<Toggle> InputConfigDialog::*, 4>& fields, InputConfigDialog& d) {
  // KitWidgets is made afresh from the UiBuilder in each helper here, so it does not have to be
  // passed along.
  KitWidgets kit(ui);
  SceneObject& row = ui.rect(parent, std::string(prefix) + "Numbers", Anchor::topLeft, {0, y}, {280, 38});
  ToggleGroup& g = kit.group(row, false);
  for (int i = 0; i < 4; ++i) {
    // Names count from 1 while the field array counts from 0: prefix "xbox" with i = 0 gives
    // "xbox1" and fills the first entry. The caller must list the fields in that order.
    const std::string name = prefix + std::to_string(i + 1);
    Toggle& t =
        kit.toggle(row, name, std::to_string(i + 1), Anchor::left, {static_cast<float>(i) * 70, 0}, {64, 38}, i == 0);
    // Only the first toggle was created on, so the group starts with a single choice.
    t.setGroup(&g);
    d.*(fields[static_cast<size_t>(i)]) = &t;
  }
}

/// Two toggles of which exactly one is on ("with clutch" / "without").
void pair(UiBuilder& ui, SceneObject& parent, const char* rowName, float y, Ref<Toggle>& a, const char* aName,
          const char* aCaption, Ref<Toggle>& b, const char* bName, const char* bCaption) {
  // Unlike numberRow, this writes straight through the references a and b, which are fields of the
  // caller's dialog. The first toggle starts on, so the order of the arguments decides the
  // default. Widths of 136 + 8 + 136 fill the row's 280.
  KitWidgets kit(ui);
  SceneObject& row = ui.rect(parent, rowName, Anchor::topLeft, {0, y}, {280, 38});
  ToggleGroup& g = kit.group(row, false);
  a = &kit.toggle(row, aName, aCaption, Anchor::left, {0, 0}, {136, 38}, true, 16);
  b = &kit.toggle(row, bName, bCaption, Anchor::left, {144, 0}, {136, 38}, false, 16);
  a->setGroup(&g);
  b->setGroup(&g);
}

}  // namespace

void KitInputDialogBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  KitWidgets kit(ui);
  SceneObject& root = kit.dialog(*parts.canvas, "inputDialog", "Input", {1000, 560});
  // Must exist before the columns are built, since they write into its fields.
  auto& d = root.addComponent<InputConfigDialog>();
  d.vehicle = parts.vehicle;

  // The three ways to drive, exactly one chosen.
  SceneObject& choices = ui.rect(root, "Choices", Anchor::topLeft, {20, -62}, {720, 46});
  ToggleGroup& g = kit.group(choices, false);
  d.keyboard = &kit.toggle(choices, "keyboard", "Keyboard", Anchor::left, {0, 0}, {230, 46}, true, 20);
  d.xbox = &kit.toggle(choices, "xbox", "Xbox gamepad", Anchor::left, {240, 0}, {230, 46}, false, 20);
  d.wheel = &kit.toggle(choices, "wheel", "Wheel device", Anchor::left, {480, 0}, {230, 46}, false, 20);
  // Runs after all three fields are filled, because it goes through the stored pointers.
  for (Toggle* t : {d.keyboard, d.xbox, d.wheel}) t->setGroup(&g);

  // The columns stand side by side from 20 to 240, 260 to 540 and 560 to 980, with gaps of 20 and
  // the same margin at both sides of the 1000-wide dialog. Widening one means moving those to its
  // right.
  buildKeyboardColumn(ui, root);
  buildGamepadColumn(ui, root, d);
  buildWheelColumn(ui, root, d, parts);
  buildDebugPanel(ui, root, d, parts);
  // Starts empty. It ends at 540, clear of the debug panel, which begins at 560 along the same
  // bottom edge.
  d.messageBox = &ui.label(root, "messageBox", "", Anchor::bottomLeft, {20, 14}, {520, 50}, 18, TextAlign::MiddleLeft,
                           Color::white(), true);
  parts.inputDialog = &root;
}

void KitInputDialogBuilder::buildKeyboardColumn(UiBuilder& ui, SceneObject& root) {
  KitWidgets kit(ui);
  SceneObject& col = ui.rect(root, "KeyboardColumn", Anchor::topLeft, {20, kTop}, {220, 320});
  kit.heading(col, "KEYBOARD", Anchor::topLeft, {0, 0}, 220);
  // Two columns, keys and what they do, so the lines stay aligned in a proportional font.
  ui.label(col, "Keys", "W, Up\nS, Down\nA, Left\nD, Right\nSpace\nC\nR\nE / Q\nP", Anchor::topLeft, {0, -36},
           {80, 230}, 16, TextAlign::UpperLeft, KitTheme::accent(), true);
  // Nine lines to match the nine in the keys label. The two texts are paired only by line
  // position, so a key added to one needs its action at the same place in the other, and both need
  // the same font size.
  ui.label(col, "Actions",
           "throttle\nbrake\nsteer left\nsteer right\nhandbrake\nclutch\nretarder\ngear up / down\npause",
           Anchor::topLeft, {86, -36}, {134, 230}, 16, TextAlign::UpperLeft, KitTheme::text());
}

void KitInputDialogBuilder::buildGamepadColumn(UiBuilder& ui, SceneObject& root, InputConfigDialog& d) {
  KitWidgets kit(ui);
  SceneObject& col = ui.rect(root, "GamepadColumn", Anchor::topLeft, {260, kTop}, {280, 320});
  kit.heading(col, "GAMEPAD", Anchor::topLeft, {0, 0}, 280);
  // The number row takes its names from the prefix and its targets from this list, so entry n must
  // be the field for toggle n.
  numberRow(
      ui, col, "xbox", -36,
      {&InputConfigDialog::xbox1, &InputConfigDialog::xbox2, &InputConfigDialog::xbox3, &InputConfigDialog::xbox4}, d);
  d.xboxNonLinearity = &kit.sliderRow(col, "xboxNonLinearity", "Non-linearity", Anchor::topLeft, {0, -90}, {280, 120},
                                      0, 1, 0.5f, "0.00");
  // The dead zone stops at 0.5, where the other sliders in this dialog run to 1, and starts at
  // 0.1.
  d.xboxDeadZone =
      &kit.sliderRow(col, "xboxDeadZone", "Dead zone", Anchor::topLeft, {0, -126}, {280, 120}, 0, 0.5f, 0.1f, "0.00");
}

void KitInputDialogBuilder::buildWheelColumn(UiBuilder& ui, SceneObject& root, InputConfigDialog& d,
                                             KitSceneParts& parts) {
  KitWidgets kit(ui);
  SceneObject& col = ui.rect(root, "WheelColumn", Anchor::topLeft, {560, kTop}, {420, 380});
  kit.heading(col, "WHEEL", Anchor::topLeft, {0, 0}, 420);
  numberRow(ui, col, "device", -36,
            {&InputConfigDialog::device1, &InputConfigDialog::device2, &InputConfigDialog::device3,
             &InputConfigDialog::device4},
            d);
  d.deviceModel = &kit.dropdown(col, "deviceModel", Anchor::topLeft, {0, -82}, {280, 38},
                                {"Generic wheel", "Belt drive", "Gear drive", "Direct drive"});
  // With the first toggle of a pair on by default, the dialog opens with a clutch pedal present
  // and the device panel shown.
  pair(ui, col, "ClutchPedal", -128, d.deviceClutchPresent, "deviceClutchPresent", "Clutch", d.deviceClutchAbsent,
       "deviceClutchAbsent", "No clutch");
  pair(ui, col, "DevicePanel", -174, d.deviceUIShow, "deviceUIShow", "Show panel", d.deviceUIHide, "deviceUIHide",
       "Hide panel");
  d.deviceDebugInfo =
      &ui.button(col, "deviceDebugInfo", "Debug info", Anchor::topLeft, {0, -220}, {136, 38}, KitTheme::bezel(), 18);

  // One row per slider: the dialog field to fill, the object name, the caption and the starting
  // value. The range is 0 to 1 for all six, so a starting value has to lie within it.
  struct Tuning {
    Ref<Slider> InputConfigDialog::*field;
    const char* name;
    const char* caption;
    float value;
  };
  const std::array<Tuning, 6> tuning{{{&InputConfigDialog::deviceThrottle, "deviceThrottle", "Throttle", 1},
                                      {&InputConfigDialog::deviceBrake, "deviceBrake", "Brake", 1},
                                      {&InputConfigDialog::deviceClutch, "deviceClutch", "Clutch", 1},
                                      {&InputConfigDialog::deviceIntensity, "deviceIntensity", "Force", 0.7f},
                                      {&InputConfigDialog::deviceLinearity, "deviceLinearity", "Linearity", 0.5f},
                                      {&InputConfigDialog::deviceFriction, "deviceFriction", "Friction", 0.2f}}};
  // The tuning sliders go in a second column under the heading's right half.
  SceneObject& sliders = ui.rect(col, "WheelTuning", Anchor::topLeft, {0, -262}, {420, 110});
  for (size_t i = 0; i < tuning.size(); ++i) {
    // Fills the grid across, then down: the remainder picks the column and the whole quotient the
    // row. Entry 3 lands at x = 212, y = -36, and entry 4 at x = 0, y = -72. Two widths of 204
    // with a gap of 8 take 416 of the 420, and three rows of 36 take 108 of the 110.
    const float x = (i % 2) * 212.0f, y = -36.0f * static_cast<float>(i / 2);
    d.*(tuning[i].field) = &kit.sliderRow(sliders, tuning[i].name, tuning[i].caption, Anchor::topLeft, {x, y},
                                          {204, 80}, 0, 1, tuning[i].value, "0.0");
  }

  // Force-feedback bars: configuration only, they stay as built.
  SceneObject& ffb = ui.rect(col, "ForceFeedbackMonitor", Anchor::topLeft, {296, -36}, {124, 80});
  // Sits to the right of the 280-wide rows, from 296 to the column's edge at 420.
  auto& monitor = ffb.addComponent<ForceFeedbackMonitor>();
  monitor.vehicle = parts.vehicle;
  ui.label(ffb, "Caption", "Force", Anchor::topLeft, {0, 0}, {124, 18}, 14, TextAlign::MiddleLeft, KitTheme::muted());
  // The bar borrows the monitor's own saturation colour, so the component has to be added before
  // the bar is made.
  monitor.steeringForceBar =
      &kit.bar(ffb, "steeringForceBar", Anchor::topLeft, {0, -22}, {124, 10}, monitor.saturationColor, 0);
  ui.label(ffb, "Caption", "Friction", Anchor::topLeft, {0, -38}, {124, 18}, 14, TextAlign::MiddleLeft,
           KitTheme::muted());
  monitor.steeringFrictionBar =
      &kit.bar(ffb, "steeringFrictionBar", Anchor::topLeft, {0, -60}, {124, 10}, KitTheme::blue(), 0);
}

// Builds the readout that the dialog refers to as deviceDebugInfoPanel. The panel carries its own
// DeviceDebugInfo, which holds the five text fields, while the dialog keeps only the panel object.
void KitInputDialogBuilder::buildDebugPanel(UiBuilder& ui, SceneObject& root, InputConfigDialog& d,
                                            KitSceneParts& parts) {
  Image& panel =
      ui.panel(root, "deviceDebugInfoPanel", Anchor::bottomRight, {-20, 14}, {420, 60}, KitTheme::slot(), false);
  SceneObject& p = panel.object();
  auto& info = p.addComponent<DeviceDebugInfo>();
  info.vehicle = parts.vehicle;
  // Ties a text field of the readout to its name, placeholder and position. The dash stands until
  // a value is written.
  struct Field {
    Ref<Text> DeviceDebugInfo::*field;
    const char* name;
    const char* text;
    Vec2 pos;
  };
  // Positions form a grid with columns 130 apart and rows 26 apart. Labels are 124 wide, so the
  // third column ends at 394 inside the panel's 420.
  const std::array<Field, 5> fields{{{&DeviceDebugInfo::axis1, "axis1", "Axis 1: -", {10, -6}},
                                     {&DeviceDebugInfo::axis2, "axis2", "Axis 2: -", {140, -6}},
                                     {&DeviceDebugInfo::pov1, "pov1", "POV 1: -", {270, -6}},
                                     {&DeviceDebugInfo::pov2, "pov2", "POV 2: -", {10, -32}},
                                     {&DeviceDebugInfo::buttons, "buttons", "Buttons: -", {140, -32}}}};
  for (const Field& f : fields)
    info.*(f.field) =
        &ui.label(p, f.name, f.text, Anchor::topLeft, f.pos, {124, 22}, 15, TextAlign::MiddleLeft, KitTheme::muted());
  // Laid out visible for the designer; hidden from the first frame on (keyboard input hides it too).
  p.addComponent<HideOnStart>();
  // The dialog needs this pointer to reach the panel again once it has been hidden.
  d.deviceDebugInfoPanel = &p;
}

}  // namespace g51
