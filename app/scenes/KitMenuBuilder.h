#pragma once
// The kit scene's overlay: the row of six menu toggles (top left), the telemetry chart
// toolbar under it, the telemetry figures (top right), the quick-start panel and the escape
// dialog. The menu overlay itself is wired once the dialogs exist (wireOverlay).
namespace g51 {

class SceneObject;
class UiBuilder;
struct KitSceneParts;

class KitMenuBuilder {
 public:
  /// Everything but the dialogs; returns the object carrying the MenuOverlay.
  static SceneObject& build(UiBuilder& ui, KitSceneParts& parts);
  /// The quick-start panel and the escape dialog, drawn over everything else.
  static void buildTopPanels(UiBuilder& ui, KitSceneParts& parts);
  /// Points the overlay at the dialogs, the toolbar, the quick-start panel and the escape dialog.
  static void wireOverlay(SceneObject& overlay, const KitSceneParts& parts);

 private:
  static void buildChartsToolbar(UiBuilder& ui, KitSceneParts& parts);
  static void buildTelemetryLabel(UiBuilder& ui, KitSceneParts& parts);
  static void buildQuickStart(UiBuilder& ui, KitSceneParts& parts);
  static void buildEscapeDialog(UiBuilder& ui, KitSceneParts& parts);
};

}  // namespace g51
