#pragma once
// The vehicle setup dialog: drivetrain (two-wheel drive and the three locks, which exclude
// each other) and transmission (automatic, auto shift, torque converter, engine stall),
// each toggle with a hover help line. Its initial states are the kit car's configuration.
namespace g51 {

class UiBuilder;
struct KitSceneParts;

class KitSetupDialogBuilder {
 public:
  static constexpr const char* kNoHelpText = "Point at a setting to see what it does.";
  static void build(UiBuilder& ui, KitSceneParts& parts);
};

}  // namespace g51
