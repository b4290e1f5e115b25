#pragma once
// Live figures of the simulated vehicle drawn over the view while showData is on: speed,
// engine speed and state, gear and mode, load, clutch, wheel slip, the aids acting and the
// simulated time, written into a text label every frame. The backdrop, a translucent dark
// panel behind the label, keeps the figures readable over a bright sky; it is shown and
// hidden with them. With showData off both objects are hidden.
#include <string>

#include "platform/core/Component.h"

namespace g51 {

class Image;
class SimVehicle;
class Text;

class TelemetryDisplay : public Component {
 public:
  static constexpr const char* kClassName = "TelemetryDisplay";
  const char* className() const override { return kClassName; }

  bool showData = false;
  Ref<Text> text;           ///< the label the figures go into; set in the scene
  Ref<Image> backdrop;      ///< optional panel drawn behind the label; set in the scene
  Ref<SimVehicle> vehicle;  ///< set in the scene, or found on this object or a parent

  /// The figures as they would be shown now; empty without a vehicle.
  std::string figures() const;

  void onEnable() override;
  void onUpdate() override;

 private:
  SimVehicle* liveVehicle() const;
};

}  // namespace g51
