/*
 * Maps the controller's ratio to label text and colour by testing upshift, then downshift, then
 * neither; with the controller or label missing, the label keeps its last content.
 */
#include "vehicle_ui/instruments/ShiftIndicator.h"

#include "platform/math/Format.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/Palette.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void ShiftIndicator::onUpdate() {
  if (!isLive(vehicleController) || !isLive(text)) return;
  float r = vehicleController->optimalGearShiftRatio();
  if (r >= upshiftMinThreshold) {
    text->text = formatNumber(r, "0.00");
    text->color = r >= 1 ? Palette::accentGreen : defaultColor;
  } else if (r <= -downshiftMinThreshold) {
    // Negated to drop the sign: at the default threshold, -1.2 passes and is written as 1.20.
    text->text = formatNumber(-r, "0.00");
    text->color = Palette::accentRed;
  } else {
    text->color = defaultColor;
    text->text.clear();
  }
}

}  // namespace g51
