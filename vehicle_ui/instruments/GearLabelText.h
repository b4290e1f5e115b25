#pragma once
// The dashboard's gear label for an engaged gear mode code and engaged gear (VehicleChannel
// items 13 and 12): "3", "N", "R2", "P", "D4", "L", or "-" for a mode outside the codes.
#include <cstdint>
#include <string>

namespace g51 {

/// `shifting`: a gear change is under way (shown as " " instead of "N" in manual neutral).
std::string gearLabelText(int32_t gearMode, int32_t gear, bool shifting);

}  // namespace g51
