#pragma once
// Live figures of the simulated vehicle drawn over the view while showData is on.
#include "platform/core/Component.h"

namespace g51 {

class TelemetryDisplay : public Component {
 public:
  static constexpr const char* kClassName = "TelemetryDisplay";
  const char* className() const override { return kClassName; }
  bool showData = false;
};

}  // namespace g51
