#pragma once
// The garage screen: the star counters, the per-car panels with their select, selected and
// buy buttons, the browse arrows, the two drive-start buttons and the garage settings
// (music, steering, web page, quit).
#include <string>

namespace g51 {

class UiBuilder;
struct GameSceneParts;

class GarageUiBuilder {
 public:
  /// The web page the "more games" button opens.
  static constexpr const char* kWebPageUrl = "https://garage51.example/more-games";

  /// Builds under parts.canvas; every button's bound calls target parts.manager.
  static void build(UiBuilder& ui, GameSceneParts& parts);
  /// The price label of car `index`: 10 x index + 10 stars.
  static int price(int index) { return 10 * index + 10; }

 private:
  static void buildStatusBar(UiBuilder& ui, GameSceneParts& parts);
  static void buildCarPanels(UiBuilder& ui, GameSceneParts& parts);
  static void buildDriveButtons(UiBuilder& ui, GameSceneParts& parts);
  static void buildSettings(UiBuilder& ui, GameSceneParts& parts);
};

}  // namespace g51
