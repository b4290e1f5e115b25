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

  SimVehicle* vehicle = nullptr;
  Text* axis1 = nullptr;
  Text* axis2 = nullptr;
  Text* pov1 = nullptr;
  Text* pov2 = nullptr;
  Text* buttons = nullptr;
};

}  // namespace g51
