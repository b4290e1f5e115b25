#pragma once
// A small test driver around SimVehicleModel: writes the bus the way the kit and the input
// components do, steps fixed 20 ms physics steps and watches published items over a run.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/vehicle_sim/SimVehicleModel.h"

namespace g51::test {

using Bus = VehicleStateBus;

inline SimVehicleSettings runningAutomatic(double grip = 1.0) {
  SimVehicleSettings s;
  s.startRunning = true;
  s.gearboxType = GearboxType::Automatic;
  s.clutchType = ClutchType::TorqueConverter;
  s.grip = grip;
  return s;
}

inline SimVehicleSettings runningManual(bool canStall) {
  SimVehicleSettings s;
  s.startRunning = true;
  s.gearboxType = GearboxType::Manual;
  s.clutchType = ClutchType::FrictionDisc;
  s.engine.canStall = canStall;
  return s;
}

class SimTestDriver {
 public:
  static constexpr double kStep = 0.02;  ///< s, the engine's default physics step

  explicit SimTestDriver(SimVehicleSettings settings = {}) : model(std::move(settings)) {
    model.initialize();
  }

  void input(int item, int32_t value) { model.bus().write(Bus::kInputChannel, item, value); }
  void setting(int item, int32_t value) { model.bus().write(Bus::kSettingsChannel, item, value); }
  int32_t vehicle(int item) const { return model.bus().read(Bus::kVehicleChannel, item); }
  int32_t inputItem(int item) const { return model.bus().read(Bus::kInputChannel, item); }

  /// Steps for `seconds`; `each` runs after every physics step.
  void run(double seconds, const std::function<void()>& each = {}) {
    const int steps = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < steps; ++i) {
      model.step(kStep);
      if (each) each();
    }
  }

  /// Steps for `seconds` and returns whether `item` was ever published non-zero.
  bool everSet(int item, double seconds) {
    bool seen = false;
    run(seconds, [&] { seen = seen || vehicle(item) != 0; });
    return seen;
  }

  /// Steps until `done` holds or `seconds` pass; returns whether it held.
  bool runUntil(double seconds, const std::function<bool()>& done) {
    const int steps = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < steps; ++i) {
      model.step(kStep);
      if (done()) return true;
    }
    return false;
  }

  /// Accelerates in D on full throttle until `speed` m/s, then lifts off.
  bool reachSpeedInDrive(double speed, double maxSeconds = 30) {
    input(Bus::kGearModeRequest, Bus::kGearModeD);
    input(Bus::kThrottle, 10000);
    const bool reached = runUntil(maxSeconds, [&] { return model.forwardSpeed() >= speed; });
    input(Bus::kThrottle, 0);
    return reached;
  }

  double speed() const { return vehicle(Bus::kSpeed) / 1000.0; }  ///< m/s from the bus
  double rpm() const { return vehicle(Bus::kEngineRpm) / 1000.0; }  ///< rpm from the bus

  SimVehicleModel model;
};

}  // namespace g51::test
