#pragma once
// The driving screen ("hud": speed, gear, meters, stunt labels, the on-screen control panel,
// respawn, chase cars, the time-trial labels), the drive toggles, the pause button
// ("settings") and pause panel, the time-up screen and the black cover of a restart.
namespace g51 {

class SceneObject;
class UiBuilder;
struct GameSceneParts;

class DriveUiBuilder {
 public:
  /// Builds under parts.canvas; bound calls target parts.manager. Everything here starts
  /// hidden: the drive-start buttons show it.
  static void build(UiBuilder& ui, GameSceneParts& parts);

 private:
  static void buildDash(UiBuilder& ui, GameSceneParts& parts);
  static void buildToggles(UiBuilder& ui, GameSceneParts& parts);
  static void buildActions(UiBuilder& ui, GameSceneParts& parts);
  static void buildControlPanel(UiBuilder& ui, GameSceneParts& parts);
  static void buildTrialPanel(UiBuilder& ui, GameSceneParts& parts);
  static void buildPausePanel(UiBuilder& ui, GameSceneParts& parts);
  static void buildTimeUp(UiBuilder& ui, GameSceneParts& parts);
  static void buildCover(UiBuilder& ui, GameSceneParts& parts);
};

}  // namespace g51
