#pragma once
// Puts the simulated vehicle back on its wheels: lifted by heightIncrement and righted,
// facing the way it was heading, stopped. The vehicle then drops back onto the ground.
#include "platform/core/Component.h"

namespace g51 {

class SimVehicleReset : public Component {
 public:
  static constexpr const char* kClassName = "SimVehicleReset";
  const char* className() const override { return kClassName; }
  float heightIncrement = 1.0f;  ///< m above the current position
  /// Runs the reset now; takes effect before this returns. The SimVehicle on this object is
  /// reset through its model; an object without one is only lifted and righted.
  void resetVehicle();
};

}  // namespace g51
