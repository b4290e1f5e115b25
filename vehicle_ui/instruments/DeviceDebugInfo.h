#pragma once
// Configuration of the input-device debug labels. The kit gives it no behaviour of its own.
#include "platform/core/Component.h"

namespace g51 {

class SimVehicle;
class Text;

class DeviceDebugInfo : public Component {
 public:
  static constexpr const char* kClassName = "DeviceDebugInfo";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;
  Ref<Text> axis1;
  Ref<Text> axis2;
  Ref<Text> pov1;
  Ref<Text> pov2;
  Ref<Text> buttons;
};

}  // namespace g51
