#pragma once
// The driver's own controls at the bottom right of the kit scene: the automatic gearbox's
// mode lever (P R N D L M, a marker on the requested mode) and the ignition key
// (OFF, ACC-ON, START on an arc, as on a steering column).
namespace g51 {

class UiBuilder;
struct KitSceneParts;

class KitDriverControlsBuilder {
 public:
  static void build(UiBuilder& ui, KitSceneParts& parts);

 private:
  static void buildGearLever(UiBuilder& ui, KitSceneParts& parts);
  static void buildIgnitionKey(UiBuilder& ui, KitSceneParts& parts);
};

}  // namespace g51
