#pragma once
// Drives the simulated vehicle from the keyboard while enabled: writes the driver-input
// items (steering, throttle, brake, handbrake, clutch, retarder) of its vehicle's bus.
#include "platform/core/Component.h"

namespace g51 {

class SimKeyboardInput : public Component {
 public:
  static constexpr const char* kClassName = "SimKeyboardInput";
  const char* className() const override { return kClassName; }
};

}  // namespace g51
