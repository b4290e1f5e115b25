#pragma once
// Ten bars showing the driver's controls and two engine quantities: throttle, brake, clutch,
// steering left and right, handbrake, engine load, clutch lock, and the steering the aid
// actually applied, left and right. It reads the bus in step with the simulation: while
// enabled its update runs before each integration step of the vehicle.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace g51 {

class Image;
class SimVehicle;

class InputMonitor : public Component {
 public:
  static constexpr const char* kClassName = "InputMonitor";
  const char* className() const override { return kClassName; }

  // All set by the scene; any may be missing. Fill amounts are kept within 0..1 by the image.
  Ref<SimVehicle> vehicle;     ///< not looked up: a monitor without one never updates
  Ref<Image> throttleBar;      ///< InputChannel throttle / 10000
  Ref<Image> brakeBar;         ///< InputChannel brake / 10000
  Ref<Image> clutchBar;        ///< InputChannel clutch / 10000
  Ref<Image> steerLeftBar;     ///< -(steering / 10000)
  Ref<Image> steerRightBar;    ///< steering / 10000
  Ref<Image> handbrakeBar;     ///< InputChannel handbrake / 10000
  Ref<Image> engineLoadBar;    ///< VehicleChannel engine load / 1000
  Ref<Image> clutchLockBar;    ///< 1 - disengagement / 1000, empty when there is no lock to show
  Ref<Image> aidedSteerLeftBar;   ///< -(aided steering / 10000)
  Ref<Image> aidedSteerRightBar;  ///< aided steering / 10000

  void onEnable() override;
  void onDisable() override;

  /// The step callback: reads both channels, then sets every bar.
  void UpdateInput();
  /// Sets a bar's fill amount when the bar is there.
  static void SetBar(Image* image, float value);

 private:
  // Events detach by handle, so the monitor keeps the vehicle it joined and the handle it got.
  Ref<SimVehicle> m_subscribedVehicle;
  EventHandle m_stepHandle;
};

}  // namespace g51
