#pragma once
// The drivetrain and transmission setup of the simulated vehicle: eight on/off toggles whose
// changes are written straight into the vehicle's SettingsChannel items 0 to 2, InputChannel
// item 6 or its controller's settings. It writes one way only: the toggles are never filled
// from the vehicle, and a handler runs only when a toggle's value changes.
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;
class SimVehicleController;

class VehicleSetupDialog : public Component {
 public:
  static constexpr const char* kClassName = "VehicleSetupDialog";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;  ///< its object also carries the SimVehicleController
  Ref<Text> helpText;
  std::string noHelpText;
  Ref<Toggle> autoShift;
  Ref<Toggle> drivetrain2wd;
  Ref<Toggle> differentialLockAxle;
  Ref<Toggle> differentialLockCenter;
  Ref<Toggle> differentialLockFull;
  Ref<Toggle> automaticTransmission;
  Ref<Toggle> torqueConverter;
  Ref<Toggle> engineStall;

  unsigned pointerEvents() const override { return PointerMask::Enter | PointerMask::Leave; }
  void onEnable() override;
  void onDisable() override;
  void onPointerLeave(const PointerEvent& e) override;

 private:
  void OnAutoShift(bool value);
  void OnDrivetrain2wd(bool value);
  void OnAxleDifferentialLock(bool value);
  void OnCenterDifferentialLock(bool value);
  void OnFullDifferentialLock(bool value);
  void OnAutomaticTransmission(bool value);
  void OnTorqueConverter(bool value);
  void OnEngineStall(bool value);

  void SetVehicleSetting(int setting, int value);
  void SetVehicleInput(int input, int value);
  static bool IsEnabled(const Toggle* toggle);
  void AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (VehicleSetupDialog::*handler)(bool));
  void RemoveListener(AttachedHandler<bool>& slot);
  SimVehicleController* controller() const;
  void resetHelp();

  // One per toggle, in field order: what onEnable attached, for onDisable to take off.
  AttachedHandler<bool> m_autoShiftHandler, m_drivetrain2wdHandler, m_axleLockHandler, m_centerLockHandler,
      m_fullLockHandler, m_automaticHandler, m_torqueConverterHandler, m_engineStallHandler;
};

}  // namespace g51
