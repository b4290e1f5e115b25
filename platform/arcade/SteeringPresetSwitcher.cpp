/*
 * Wraps a preset number into range and writes the matching steering mode to the controller on the
 * same object.
 */
#include "platform/arcade/SteeringPresetSwitcher.h"

#include "platform/arcade/VehicleController.h"
#include "platform/core/Bindings.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void SteeringPresetSwitcher::registerBindings(Bindings& b) {
  b.add<SteeringPresetSwitcher>("NextPreset", &SteeringPresetSwitcher::NextPreset);
  b.add<SteeringPresetSwitcher>("SetPreset", &SteeringPresetSwitcher::SetPreset);
}

void SteeringPresetSwitcher::SetPreset(int preset) {
  // In C++ % keeps the sign, so -1 stays -1 until adding 3 makes it 2.
  preset_ = ((preset % kPresetCount) + kPresetCount) % kPresetCount;
  apply();
}

void SteeringPresetSwitcher::apply() {
  // preset_ is already stored here, so onStart can still apply it.
  if (!attached()) return;
  auto* v = object().getComponent<VehicleController>();
  if (!v) return;
  static constexpr SteeringMode kModes[kPresetCount] = {SteeringMode::Front, SteeringMode::Skid, SteeringMode::Crab};
  v->steeringMode = kModes[preset_];
}

}  // namespace g51
