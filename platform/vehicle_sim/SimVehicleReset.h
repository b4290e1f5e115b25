#pragma once
// Puts the simulated vehicle back on its wheels: lifted by heightIncrement and righted,
// facing the way it was heading.
#include "platform/core/Component.h"

namespace g51 {

class SimVehicleReset : public Component {
 public:
  static constexpr const char* kClassName = "SimVehicleReset";
  const char* className() const override { return kClassName; }
  float heightIncrement = 1.0f;  ///< m above the current position
  /// Runs the reset now; takes effect before this returns.
  void resetVehicle();
};

}  // namespace g51
