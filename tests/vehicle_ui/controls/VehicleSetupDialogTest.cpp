// The setup dialog: each toggle change becomes bus writes or controller settings at once.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/input/Input.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "tests/vehicle_ui/controls/ControlsTestKit.h"
#include "vehicle_ui/controls/VehicleSetupDialog.h"

using namespace g51;
using namespace g51::controls_test;

namespace {

constexpr int kIn = VehicleStateBus::kInputChannel;
constexpr int kSet = VehicleStateBus::kSettingsChannel;
constexpr int kUntouched = 9;  // a value the dialog never writes

// Index into both the toggles array and kToggleNames, so the order of the two lists must agree.
// kToggleCount stays last because it gives the array its size.
enum ToggleId { AutoShift, Drive2wd, AxleLock, CenterLock, FullLock, Automatic, Converter, Stall, kToggleCount };
const char* const kToggleNames[] = {"autoShift", "drivetrain2wd", "differentialLockAxle", "differentialLockCenter",
                                    "differentialLockFull", "automaticTransmission", "torqueConverter", "engineStall"};

// Fixture with a dialog, its eight toggles and a controller on the vehicle's object. Tests change
// a toggle and compare items() with the expected numbers. Since the bus is first filled with
// kUntouched, a 9 in the result means that the item was not written.
struct VehicleSetupDialogTest : ::testing::Test {
  UiScene ui;
  BusVehicle* vehicle = nullptr;
  SimVehicleController* controller = nullptr;
  VehicleSetupDialog* dialog = nullptr;
  Toggle* toggles[kToggleCount] = {};
  Text* help = nullptr;

  void SetUp() override {
    vehicle = &ui.vehicle();
    controller = &vehicle->object().addComponent<SimVehicleController>();
    SceneObject& body = ui.box("setupDialog", {100, 100}, {400, 400});
    dialog = &body.addComponent<VehicleSetupDialog>();
    dialog->vehicle = vehicle;
    help = &ui.label("helpText", {0, 0}, {400, 40}, &body);
    dialog->helpText = help;
    dialog->noHelpText = "Point at a setting for help";
    for (int i = 0; i < kToggleCount; ++i)
      toggles[i] = &ui.box(kToggleNames[i], {10, 360.0f - 40 * i}, {30, 30}, &body).addComponent<Toggle>();
    dialog->autoShift = toggles[AutoShift];
    dialog->drivetrain2wd = toggles[Drive2wd];
    dialog->differentialLockAxle = toggles[AxleLock];
    dialog->differentialLockCenter = toggles[CenterLock];
    dialog->differentialLockFull = toggles[FullLock];
    dialog->automaticTransmission = toggles[Automatic];
    dialog->torqueConverter = toggles[Converter];
    dialog->engineStall = toggles[Stall];
    ui.build();
    // Comes after build(), so each test starts with the marker in all four items, whatever opening
    // the dialog did.
    fillBus();
  }
  void fillBus() {
    for (int item = 0; item < 3; ++item) vehicle->set(kSet, item, kUntouched);
    vehicle->set(kIn, VehicleStateBus::kGearModeRequest, kUntouched);
  }
  /// Settings items 0, 1, 2 and the gear request, as one comparable value.
  std::array<int, 4> items() {
    return {vehicle->get(kSet, 0), vehicle->get(kSet, 1), vehicle->get(kSet, 2),
            vehicle->get(kIn, VehicleStateBus::kGearModeRequest)};
  }
};

using Items = std::array<int, 4>;
constexpr int U = kUntouched;

}  // namespace

// Checks one toggle change per row against the other toggles' state. In 2wd a lock toggle writes
// only item 0; in all-wheel drive it writes items 0 and 1 as a pair: axle 1, 0; centre 0, 1; full
// 1, 1; off 0, 0. Item 2 takes the auto-shift choice, 1 for on and 2 for off, but only with the
// manual transmission.
TEST_F(VehicleSetupDialogTest, EachToggleChangeWritesItsItems) {
  struct Case {
    const char* what;
    std::vector<ToggleId> alreadyOn;  // set without raising, before the change
    ToggleId changed;
    bool value;
    Items want;  // settings 0, 1, 2, gear request
  };
  // Two rows traced: leaving 2wd with only the centre lock on gives 0, 1, the pair for that lock,
  // but with the full lock on only item 1 is written, as item 0 needs no change. Automatic on
  // writes 0 to item 2 and 4 to the gear request; automatic off puts the auto-shift choice back
  // into item 2 and leaves the request alone.
  const Case cases[] = {
      {"2wd on with the centre lock on", {CenterLock}, Drive2wd, true, {1, 2, U, U}},
      {"2wd on without locks", {}, Drive2wd, true, {U, 2, U, U}},
      {"2wd off with the centre lock on", {Drive2wd, CenterLock}, Drive2wd, false, {0, 1, U, U}},
      {"2wd off with the full lock on", {Drive2wd, FullLock}, Drive2wd, false, {U, 1, U, U}},
      {"2wd off with full and centre on: full wins", {Drive2wd, FullLock, CenterLock}, Drive2wd, false, {U, 1, U, U}},
      {"2wd off without locks", {Drive2wd}, Drive2wd, false, {U, 0, U, U}},
      {"axle lock on in 2wd", {Drive2wd}, AxleLock, true, {1, U, U, U}},
      {"axle lock on in all-wheel drive", {}, AxleLock, true, {1, 0, U, U}},
      {"axle lock off in all-wheel drive", {AxleLock}, AxleLock, false, {0, 0, U, U}},
      {"centre lock on in 2wd", {Drive2wd}, CenterLock, true, {1, U, U, U}},
      {"centre lock off in 2wd", {Drive2wd, CenterLock}, CenterLock, false, {0, U, U, U}},
      {"centre lock on in all-wheel drive", {}, CenterLock, true, {0, 1, U, U}},
      {"centre lock off in all-wheel drive", {CenterLock}, CenterLock, false, {0, 0, U, U}},
      {"full lock on in all-wheel drive", {}, FullLock, true, {1, 1, U, U}},
      {"full lock on in 2wd", {Drive2wd}, FullLock, true, {1, U, U, U}},
      {"full lock off in all-wheel drive", {FullLock}, FullLock, false, {0, 0, U, U}},
      {"auto-shift on, manual transmission", {}, AutoShift, true, {U, U, 1, U}},
      {"auto-shift off, manual transmission", {AutoShift}, AutoShift, false, {U, U, 2, U}},
      {"auto-shift on, automatic transmission", {Automatic}, AutoShift, true, {U, U, U, U}},
      {"auto-shift off, automatic transmission", {Automatic, AutoShift}, AutoShift, false, {U, U, U, U}},
      {"automatic transmission on", {}, Automatic, true, {U, U, 0, 4}},
      {"automatic transmission off, auto-shift on", {Automatic, AutoShift}, Automatic, false, {U, U, 1, U}},
      {"automatic transmission off, auto-shift off", {Automatic}, Automatic, false, {U, U, 2, U}},
      {"torque converter on", {}, Converter, true, {U, U, U, U}},
      {"engine stall off", {Stall}, Stall, false, {U, U, U, U}},
  };
  for (const Case& c : cases) {
    // Clears what the previous row left behind, without raising, so that no handler runs during
    // the preparation.
    for (Toggle* t : toggles) t->setIsOnWithoutNotify(false);
    for (ToggleId id : c.alreadyOn) toggles[id]->setIsOnWithoutNotify(true);
    // Puts the toggle at the opposite value so that setIsOn() below is a real change. This must
    // come after the alreadyOn loop, which may have set the same toggle.
    toggles[c.changed]->setIsOnWithoutNotify(!c.value);
    // Last step before the change, so the items show nothing but the writes of that one change.
    fillBus();
    toggles[c.changed]->setIsOn(c.value);
    EXPECT_EQ(items(), c.want) << c.what;
  }
}

// Each setting is switched both ways, so a default that happens to match one of the two values is
// not enough to pass.
TEST_F(VehicleSetupDialogTest, TheTransmissionTogglesSetTheController) {
  toggles[Automatic]->setIsOn(true);
  EXPECT_EQ(controller->gearboxType, SimVehicleController::kGearboxAutomatic);
  toggles[Automatic]->setIsOn(false);
  EXPECT_EQ(controller->gearboxType, SimVehicleController::kGearboxManual);

  toggles[Converter]->setIsOn(true);
  EXPECT_EQ(controller->clutchType, SimVehicleController::kClutchTorqueConverter);
  toggles[Converter]->setIsOn(false);
  EXPECT_EQ(controller->clutchType, SimVehicleController::kClutchFrictionDisc);

  // Turned on silently first, so that switching off is a change and reaches the handler.
  toggles[Stall]->setIsOnWithoutNotify(true);
  toggles[Stall]->setIsOn(false);
  EXPECT_FALSE(controller->engineCanStall);
  toggles[Stall]->setIsOn(true);
  EXPECT_TRUE(controller->engineCanStall);
}

TEST_F(VehicleSetupDialogTest, WithoutAControllerTheAutomaticToggleWritesNothingAtAll) {
  ui.rt.scene().destroyComponent(*controller, true);
  // With a controller, automatic on would write 0 and 4, and automatic off would write 1 for this
  // auto-shift. Both writes must be missing, so the bus never claims a transmission mode that no
  // controller has taken on.
  toggles[AutoShift]->setIsOnWithoutNotify(true);
  toggles[Automatic]->setIsOn(true);
  EXPECT_EQ(items(), (Items{U, U, U, U}));
  toggles[Automatic]->setIsOn(false);
  EXPECT_EQ(items(), (Items{U, U, U, U}));
  toggles[Converter]->setIsOn(true);  // nothing to set, nothing to fail
}

TEST_F(VehicleSetupDialogTest, WithoutAVehicleNothingIsWritten) {
  dialog->vehicle = nullptr;
  for (int i = 0; i < kToggleCount; ++i) toggles[i]->setIsOn(true);
  EXPECT_EQ(items(), (Items{U, U, U, U}));
  // The controller still exists, but the dialog reaches it through the vehicle, so the torque
  // converter toggle has no effect either.
  EXPECT_EQ(controller->clutchType, SimVehicleController::kClutchFrictionDisc);
}

TEST_F(VehicleSetupDialogTest, AMissingToggleCountsAsOff) {
  dialog->drivetrain2wd = nullptr;
  toggles[Drive2wd]->setIsOnWithoutNotify(true);  // not referenced any more
  // The toggle object is on, yet the dialog no longer refers to it and has to assume all-wheel
  // drive. That gives 1, 0; in 2wd item 1 would have kept its 9.
  toggles[AxleLock]->setIsOn(true);
  EXPECT_EQ(items(), (Items{1, 0, U, U}));
}

// Opening must not push the toggles' values to the bus, because that would replace the vehicle's
// current settings just by showing the dialog. The toggles are therefore changed while it is
// disabled, and nothing may be written when it is enabled.
TEST_F(VehicleSetupDialogTest, OpeningWritesNothingAndOnlyResetsTheHelp) {
  help->text = "Locks both axles";
  dialog->setEnabled(false);
  for (Toggle* t : toggles) t->setIsOn(true);  // while hidden: no handler attached
  EXPECT_EQ(items(), (Items{U, U, U, U}));
  dialog->setEnabled(true);
  EXPECT_EQ(items(), (Items{U, U, U, U}));
  EXPECT_EQ(help->text, "Point at a setting for help");
  toggles[FullLock]->setIsOn(false);
  EXPECT_EQ(items(), (Items{0, U, U, U})) << "attached again: 2wd is on, so only item 0";
}

TEST_F(VehicleSetupDialogTest, DisablingDetachesEveryHandler) {
  // Exactly one handler per toggle: a second one would repeat the writes on each change.
  for (Toggle* t : toggles) EXPECT_EQ(t->onValueChanged.size(), 1u);
  dialog->setEnabled(false);
  for (Toggle* t : toggles) EXPECT_TRUE(t->onValueChanged.empty());
}

TEST_F(VehicleSetupDialogTest, LeavingTheDialogPutsTheDefaultHelpBackEnteringDoesNot) {
  // The default help is already showing after the dialog opens, so another text is needed to see
  // when it is put back.
  help->text = "something";
  // The dialog covers 100 to 500 in both directions, so this point is inside it and (900, 600)
  // below is outside.
  ui.rt.input().queueMouseMove({150, 150});
  ui.frame();
  EXPECT_EQ(help->text, "something") << "entering does nothing";
  ui.rt.input().queueMouseMove({900, 600});
  ui.frame();
  EXPECT_EQ(help->text, "Point at a setting for help");
}
