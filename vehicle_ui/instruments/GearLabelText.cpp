/*
 * Chooses the label by mode first and then by gear number, keeping no state between calls.
 */
#include "vehicle_ui/instruments/GearLabelText.h"

#include "platform/math/Format.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {

namespace {
// Negated as long long so the most negative gear cannot overflow.
std::string reverseGear(int32_t gear) { return "R" + intText(-static_cast<long long>(gear)); }
}  // namespace

std::string gearLabelText(int32_t gearMode, int32_t gear, bool shifting) {
  using Bus = VehicleStateBus;
  switch (gearMode) {
    case Bus::kGearModeM:
      if (gear >= 1) return intText(gear);
      if (gear == 0) return shifting ? " " : "N";
      if (gear == -1) return "R";
      return reverseGear(gear);
    case Bus::kGearModeP: return "P";
    // Gears from -1 up show a bare "R"; -2 gives "R2".
    case Bus::kGearModeR: return gear <= -2 ? reverseGear(gear) : "R";
    case Bus::kGearModeN: return "N";
    // Zero or a negative gear leaves the letter alone, so 0 gives "D" and 4 gives "D4"; L works
    // alike.
    case Bus::kGearModeD: return gear <= 0 ? "D" : "D" + intText(gear);
    case Bus::kGearModeL: return gear <= 0 ? "L" : "L" + intText(gear);
    default: return "-";
  }
}

}  // namespace g51
