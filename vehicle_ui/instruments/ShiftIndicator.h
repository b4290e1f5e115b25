#pragma once
// Writes the controller's gear change advice into a label every frame: the ratio's size with
// two decimals, green once an upshift is due, red when a downshift is advised, the default
// colour while an upshift approaches, and nothing when no change is advised.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace g51 {

class SimVehicleController;
class Text;

class ShiftIndicator : public Component {
 public:
  static constexpr const char* kClassName = "ShiftIndicator";
  const char* className() const override { return kClassName; }

  Ref<SimVehicleController> vehicleController;  ///< source of the shift ratio
  float upshiftMinThreshold = 0.7f;    ///< ratio from which an upshift hint shows
  float downshiftMinThreshold = 1.0f;  ///< a ratio of minus this or below shows a downshift hint
  Ref<Text> text;                ///< where the hint is written
  Color defaultColor = Color::white(); ///< pending upshift and the empty state

  void onUpdate() override;
};

}  // namespace g51
