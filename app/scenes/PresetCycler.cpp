/*
 * Forwards a button press, bound by name, to the preset switcher on the current car.
 */
#include "app/scenes/PresetCycler.h"

#include "game/drive/VehicleMenu.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/core/Bindings.h"
#include "platform/core/SceneObject.h"

namespace g51 {

void PresetCycler::registerBindings(Bindings& b) { b.add<PresetCycler>("NextPreset", &PresetCycler::NextPreset); }

void PresetCycler::NextPreset() {
  if (!menu || menu->destroyed()) return;
  // Looked up on every press, not cached, so a newly spawned car is followed.
  SceneObject* car = menu->spawnedVehicle();
  if (!car || car->destroyed()) return;
  if (auto* presets = car->getComponent<SteeringPresetSwitcher>()) presets->NextPreset();
}

}  // namespace g51
