#pragma once
// Test stand-ins for the simulation behind the instrument kit: the tests write the bus as the
// simulation would and decide when simulated time moves, so every widget is checked against
// exact bus values. The real model's hooks are switched off so it never overwrites them.
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51::kit_test {

using Bus = VehicleStateBus;

class SteppedVehicle : public SimVehicle {
 public:
  /// While true, every engine physics step runs one integration step of `stepSeconds`.
  bool running = true;
  double stepSeconds = 0.02;

  void onCreate() override {}
  void onEnable() override {}
  void onStart() override {}
  void onPhysicsStep() override {
    if (running) integrate();
  }
  void onUpdate() override {}
  void onLateUpdate() override {}
  void onDisable() override {}

  /// One integration step: the callbacks, then the clock.
  void integrate() {
    runBeforeIntegrationStep();
    advanceSimulationTime(stepSeconds);
  }

  int32_t& input(int item) { return Bus::at(bus().channel(Bus::kInputChannel), Bus::kInputChannel, item); }
  int32_t& state(int item) { return Bus::at(bus().channel(Bus::kVehicleChannel), Bus::kVehicleChannel, item); }
  int32_t& setting(int item) {
    return Bus::at(bus().channel(Bus::kSettingsChannel), Bus::kSettingsChannel, item);
  }
  std::vector<int32_t> vehicleChannel() const {
    auto c = bus().channel(Bus::kVehicleChannel);
    return {c.begin(), c.end()};
  }
};

/// A canvas filling the reference screen, for widgets that take pointer events.
inline SceneObject& makeCanvas(Scene& s) {
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretchToParent();
  return canvas;
}

/// Local z rotation in -180..180 degrees (Euler angles read back in 0..360).
inline float zRotation(const SceneObject& o) {
  float z = o.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

}  // namespace g51::kit_test
