/*
 * Builds the vehicle setup dialog: two columns of four toggles over a shared help line. Each
 * column is described by a table whose rows name the dialog field to fill, the texts and the
 * starting state; a single lambda turns either table into widgets. The differential locks are
 * grouped only afterwards, since their fields are empty until the column has been built. The
 * vehicle, the controller and the canvas must already be in the parts.
 */
#include "app/scenes/KitSetupDialogBuilder.h"

#include <array>

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "vehicle_ui/controls/HoverHandler.h"
#include "vehicle_ui/controls/VehicleSetupDialog.h"

namespace g51 {

void KitSetupDialogBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  KitWidgets kit(ui);
  SceneObject& root = kit.dialog(*parts.canvas, "setupDialog", "Vehicle setup", {660, 420});
  auto& d = root.addComponent<VehicleSetupDialog>();
  d.vehicle = parts.vehicle;
  // The label starts with the same text that the dialog is given as its no-help text.
  d.noHelpText = kNoHelpText;
  d.helpText = &ui.label(root, "helpText", kNoHelpText, Anchor::bottom, {0, 16}, {610, 54}, 17, TextAlign::MiddleCenter,
                         KitTheme::muted());

  struct Entry {
    Ref<Toggle> VehicleSetupDialog::*field;
    const char* name;
    const char* caption;
    const char* hint;
    bool on;
  };
  // Read once, while building: the gearbox, converter and stall toggles copy the controller's
  // settings as they are now. The drivetrain states below are literals instead, so a change to the
  // car's default drivetrain has to be repeated there.
  const SimVehicleController& c = *parts.controller;
  const bool automatic = c.gearboxType == SimVehicleController::kGearboxAutomatic;
  const bool converter = c.clutchType == SimVehicleController::kClutchTorqueConverter;
  // The dialog never reads the car: the toggles start as the kit car is configured (an
  // open centre differential on all four wheels, unlocked).
  const std::array<Entry, 4> drivetrain{{
      {&VehicleSetupDialog::drivetrain2wd, "drivetrain2wd", "Two-wheel drive",
       "Only the rear axle is driven. The centre lock then locks the axle differential.", false},
      {&VehicleSetupDialog::differentialLockAxle, "differentialLockAxle", "Axle diff lock",
       "Locks the axle differentials: both wheels of an axle turn together.", false},
      {&VehicleSetupDialog::differentialLockCenter, "differentialLockCenter", "Centre diff lock",
       "Locks the front and rear axles together.", false},
      {&VehicleSetupDialog::differentialLockFull, "differentialLockFull", "Full lock",
       "Locks the axle differentials and the coupling between the axles.", false},
  }};
  const std::array<Entry, 4> transmission{{
      {&VehicleSetupDialog::automaticTransmission, "automaticTransmission", "Automatic gearbox",
       "Automatic gearbox driven by the mode lever; switching it on selects D.", automatic},
      {&VehicleSetupDialog::autoShift, "autoShift", "Auto shift",
       "With the manual gearbox: lets it change gears by itself.", true},
      {&VehicleSetupDialog::torqueConverter, "torqueConverter", "Torque converter",
       "A torque converter instead of a friction clutch: the car creeps and does not stall.", converter},
      {&VehicleSetupDialog::engineStall, "engineStall", "Engine can stall",
       "Lets the engine die when it is pulled below its idle speed.", c.engineCanStall},
  }};

  // Columns cover x 20 to 320 and 340 to 640, leaving 20 at either side of the 660 wide dialog.
  // The heading takes the top 40 and rows follow every 54, so the fourth spans 202 to 248 of the
  // 260 height. A fifth would end at 302, which is 364 below the dialog's top and over the help
  // line that starts at 350.
  auto column = [&](const char* name, const char* title, float x, const std::array<Entry, 4>& entries) {
    SceneObject& col = ui.rect(root, name, Anchor::topLeft, {x, -62}, {300, 260});
    kit.heading(col, title, Anchor::topLeft, {0, 0}, 300);
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      // 22 units: "Automatic gearbox" on one line.
      Toggle& t =
          kit.toggle(col, e.name, e.caption, Anchor::topLeft, {0, -40 - 54 * static_cast<float>(i)}, {300, 46}, e.on, 22);
      // The table's member pointer selects which dialog field receives this toggle, so a new row
      // needs no extra wiring here.
      d.*(e.field) = &t;
      auto& hover = t.object().addComponent<HoverHandler>();
      hover.hint = e.hint;
      hover.hintText = d.helpText;
    }
    return &col;
  };
  SceneObject* drive = column("Drivetrain", "DRIVETRAIN", 20, drivetrain);
  column("Transmission", "TRANSMISSION", 340, transmission);
  // At most one lock at a time; all three may be off.
  ToggleGroup& locks = kit.group(*drive, true);
  // Two-wheel drive stays out of the group because it may be combined with a lock. All three locks
  // start off, so joining the group leaves no conflict to settle.
  d.differentialLockAxle->setGroup(&locks);
  d.differentialLockCenter->setGroup(&locks);
  d.differentialLockFull->setGroup(&locks);
  // The menu overlay picks the dialog up from here in wireOverlay, which has to run after this.
  parts.setupDialog = &root;
}

}  // namespace g51
