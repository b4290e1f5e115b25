#pragma once
// Configuration of the steering force-feedback bars. The kit gives it no behaviour of its
// own; it carries the scene references and the saturation colour.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/vehicle_sim/Palette.h"

namespace g51 {

class Image;
class SimVehicle;

class ForceFeedbackMonitor : public Component {
 public:
  static constexpr const char* kClassName = "ForceFeedbackMonitor";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;
  Ref<Image> steeringForceBar;
  Ref<Image> steeringFrictionBar;
  Color saturationColor = Palette::accentRed;  ///< the same red as a downshift hint
};

}  // namespace g51
