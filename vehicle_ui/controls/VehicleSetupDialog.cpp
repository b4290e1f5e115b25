#include "vehicle_ui/controls/VehicleSetupDialog.h"

#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {
constexpr int kDiffLock = VehicleStateBus::kDifferentialLock;
constexpr int kDriveline = VehicleStateBus::kDrivelineLockOverride;
constexpr int kAutoShiftItem = VehicleStateBus::kAutoShiftOverride;
}  // namespace

void VehicleSetupDialog::onEnable() {
  AddListener(autoShift, m_autoShiftHandler, &VehicleSetupDialog::OnAutoShift);
  AddListener(drivetrain2wd, m_drivetrain2wdHandler, &VehicleSetupDialog::OnDrivetrain2wd);
  AddListener(differentialLockAxle, m_axleLockHandler, &VehicleSetupDialog::OnAxleDifferentialLock);
  AddListener(differentialLockCenter, m_centerLockHandler, &VehicleSetupDialog::OnCenterDifferentialLock);
  AddListener(differentialLockFull, m_fullLockHandler, &VehicleSetupDialog::OnFullDifferentialLock);
  AddListener(automaticTransmission, m_automaticHandler, &VehicleSetupDialog::OnAutomaticTransmission);
  AddListener(torqueConverter, m_torqueConverterHandler, &VehicleSetupDialog::OnTorqueConverter);
  AddListener(engineStall, m_engineStallHandler, &VehicleSetupDialog::OnEngineStall);
  // Opening the dialog writes nothing to the vehicle; it only puts the help back.
  resetHelp();
}

void VehicleSetupDialog::onDisable() {
  RemoveListener(m_autoShiftHandler);
  RemoveListener(m_drivetrain2wdHandler);
  RemoveListener(m_axleLockHandler);
  RemoveListener(m_centerLockHandler);
  RemoveListener(m_fullLockHandler);
  RemoveListener(m_automaticHandler);
  RemoveListener(m_torqueConverterHandler);
  RemoveListener(m_engineStallHandler);
}

void VehicleSetupDialog::onPointerLeave(const PointerEvent&) { resetHelp(); }

void VehicleSetupDialog::resetHelp() {
  if (isLive(helpText)) helpText->text = noHelpText;
}

void VehicleSetupDialog::OnAutoShift(bool value) {
  // An automatic transmission shifts by itself; the override is for manual gearboxes only.
  if (IsEnabled(automaticTransmission)) return;
  SetVehicleSetting(kAutoShiftItem, value ? VehicleStateBus::kOverrideForcedOn : VehicleStateBus::kOverrideForcedOff);
}

void VehicleSetupDialog::OnDrivetrain2wd(bool value) {
  if (value) {
    SetVehicleSetting(kDriveline, VehicleStateBus::kOverrideForcedOff);  // one axle driven
    // With one axle driven the centre lock has nothing to couple: it locks the axle instead.
    if (IsEnabled(differentialLockCenter)) SetVehicleSetting(kDiffLock, 1);
    return;
  }
  // Back to all-wheel drive: the driveline item follows the lock toggles again.
  if (IsEnabled(differentialLockFull)) {
    SetVehicleSetting(kDriveline, 1);
  } else if (IsEnabled(differentialLockCenter)) {
    SetVehicleSetting(kDriveline, 1);
    SetVehicleSetting(kDiffLock, 0);
  } else {
    SetVehicleSetting(kDriveline, 0);
  }
}

void VehicleSetupDialog::OnAxleDifferentialLock(bool value) {
  SetVehicleSetting(kDiffLock, value ? 1 : 0);
  if (!IsEnabled(drivetrain2wd)) SetVehicleSetting(kDriveline, 0);
}

void VehicleSetupDialog::OnCenterDifferentialLock(bool value) {
  if (IsEnabled(drivetrain2wd)) {
    SetVehicleSetting(kDiffLock, value ? 1 : 0);
    return;
  }
  SetVehicleSetting(kDriveline, value ? 1 : 0);
  SetVehicleSetting(kDiffLock, 0);
}

void VehicleSetupDialog::OnFullDifferentialLock(bool value) {
  SetVehicleSetting(kDiffLock, value ? 1 : 0);
  if (!IsEnabled(drivetrain2wd)) SetVehicleSetting(kDriveline, value ? 1 : 0);
}

void VehicleSetupDialog::OnAutomaticTransmission(bool value) {
  SimVehicleController* c = controller();
  if (!c) return;  // no channel write either: the transmission is all or nothing
  if (value) {
    c->gearboxType = SimVehicleController::kGearboxAutomatic;
    SetVehicleSetting(kAutoShiftItem, VehicleStateBus::kOverrideNone);
    SetVehicleInput(VehicleStateBus::kGearModeRequest, VehicleStateBus::kGearModeD);
  } else {
    c->gearboxType = SimVehicleController::kGearboxManual;
    // Automatic transmission is off now, so the auto-shift toggle takes effect again.
    OnAutoShift(IsEnabled(autoShift));
  }
}

void VehicleSetupDialog::OnTorqueConverter(bool value) {
  if (SimVehicleController* c = controller())
    c->clutchType = value ? SimVehicleController::kClutchTorqueConverter : SimVehicleController::kClutchFrictionDisc;
}

void VehicleSetupDialog::OnEngineStall(bool value) {
  if (SimVehicleController* c = controller()) c->engineCanStall = value;
}

void VehicleSetupDialog::SetVehicleSetting(int setting, int value) {
  if (isLive(vehicle)) vehicle->bus().write(VehicleStateBus::kSettingsChannel, setting, value);
}

void VehicleSetupDialog::SetVehicleInput(int input, int value) {
  if (isLive(vehicle)) vehicle->bus().write(VehicleStateBus::kInputChannel, input, value);
}

bool VehicleSetupDialog::IsEnabled(const Toggle* toggle) { return isLive(toggle) && toggle->isOn(); }

void VehicleSetupDialog::AddListener(Toggle* toggle, AttachedHandler<bool>& slot,
                                     void (VehicleSetupDialog::*handler)(bool)) {
  if (isLive(toggle)) slot.attach(toggle->onValueChanged, [this, handler](bool v) { (this->*handler)(v); });
}

void VehicleSetupDialog::RemoveListener(AttachedHandler<bool>& slot) { slot.detach(); }

SimVehicleController* VehicleSetupDialog::controller() const {
  // Looked up at each use: the controller belongs to the vehicle, not to the dialog.
  if (!isLive(vehicle)) return nullptr;
  auto* c = vehicle->object().getComponent<SimVehicleController>();
  return isLive(c) ? c : nullptr;
}

}  // namespace g51
