#pragma once
// The pause panel's "change steering" button: the steering-preset switcher sits on the car
// of the drive, which does not exist yet when the button is built, so the button names this
// component and it finds the current car through the vehicle menu.
#include "platform/core/Component.h"

namespace g51 {

class Bindings;
class VehicleMenu;

class PresetCycler : public Component {
 public:
  static constexpr const char* kClassName = "PresetCycler";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  Ref<VehicleMenu> menu;

  /// The car's next steering preset (normal, skid, crab); nothing before a car is spawned
  /// or for a car without presets.
  void NextPreset();
};

}  // namespace g51
