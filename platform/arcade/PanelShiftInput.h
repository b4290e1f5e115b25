#pragma once
// Passes the control panel's gear shifts to the car's controller (for a manual gearbox),
// on a drivable car's root. Chase cars have none.
#include "platform/core/Component.h"

namespace g51 {

class ControlPanel;
class VehicleController;

class PanelShiftInput : public Component {
 public:
  static constexpr const char* kClassName = "PanelShiftInput";
  const char* className() const override { return kClassName; }

  void onStart() override;
  void onUpdate() override;

 private:
  Ref<ControlPanel> panel_;
  Ref<VehicleController> vehicle_;
  long ups_ = 0, downs_ = 0;
};

}  // namespace g51
