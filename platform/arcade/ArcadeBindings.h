#pragma once
// Registers the bound operations of the arcade package's components (HUD buttons):
//   VehicleController.ShiftUp / ShiftDown, SteeringPresetSwitcher.NextPreset / SetPreset(int),
//   FollowCamera.SetStayLevel(bool).
namespace g51 {

class Bindings;
void registerArcadeBindings(Bindings& b);

}  // namespace g51
