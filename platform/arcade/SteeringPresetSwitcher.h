#pragma once
// Switches an arcade car between steering presets, on the car's root.
//
// Value the game reads:
//   currentPreset()   0 normal steering (front wheels), 1 skid steering (the sides drive
//                     against each other), 2 crab steering (all wheels turn together)
// Bound operations for a HUD button: "NextPreset" (cycles 0, 1, 2, 0, ...) and
// "SetPreset" (int, out-of-range values wrap).
#include "platform/core/Component.h"

namespace g51 {

class Bindings;
class VehicleController;

class SteeringPresetSwitcher : public Component {
 public:
  static constexpr const char* kClassName = "SteeringPresetSwitcher";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr int kPresetCount = 3;

  int currentPreset() const { return preset_; }
  void NextPreset() { SetPreset(preset_ + 1); }
  void SetPreset(int preset);

  void onStart() override { apply(); }

 private:
  void apply();
  int preset_ = 0;
};

}  // namespace g51
