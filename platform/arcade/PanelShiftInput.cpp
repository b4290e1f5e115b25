/*
 * Replays the panel's shift counts as single calls on the controller.
 */
#include "platform/arcade/PanelShiftInput.h"

#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void PanelShiftInput::onStart() {
  panel_ = scene().findComponent<ControlPanel>();
  vehicle_ = object().getComponent<VehicleController>();
  if (panel_) {
    // Starting from the present counts keeps presses made earlier from shifting this car.
    ups_ = panel_->shiftUpCount();
    downs_ = panel_->shiftDownCount();
  }
}

void PanelShiftInput::onUpdate() {
  if (!panel_ || panel_->destroyed() || !vehicle_) return;
  // One call per count: two presses between updates shift twice.
  for (; ups_ < panel_->shiftUpCount(); ++ups_) vehicle_->shiftUp();
  for (; downs_ < panel_->shiftDownCount(); ++downs_) vehicle_->shiftDown();
}

}  // namespace g51
