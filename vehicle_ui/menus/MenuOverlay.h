#pragma once
// The row of six toggles over the driving view: telemetry display, chart toolbar, setup,
// input configuration, configuration and help dialogs. Dialogs are plain scene objects here:
// the overlay only activates them and reads their own active flags, and a dialog that closed
// itself turns its toggle off in the next frame. It also shows the quick-start panel until
// the first click or the engine runs, and opens the escape dialog when its key goes down and
// nothing else is open.
#include "platform/ui/Toggle.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;
class TelemetryChartToolbar;
class EscapeDialog;

class MenuOverlay : public Component {
 public:
  static constexpr const char* kClassName = "MenuOverlay";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;  ///< the telemetry display is looked up on its object and children
  Ref<Toggle> telemetry;
  Ref<Toggle> charts;
  Ref<Toggle> setup;
  Ref<Toggle> input;
  Ref<Toggle> config;
  Ref<Toggle> help;
  Ref<SceneObject> setupDialog;
  Ref<SceneObject> inputDialog;
  Ref<SceneObject> configDialog;
  Ref<SceneObject> helpDialog;
  Ref<TelemetryChartToolbar> chartsToolbar;  ///< its object is the chart toolbar panel
  Ref<SceneObject> quickStart;
  Ref<EscapeDialog> escapeDialog;  ///< its object is shown and hidden; its key opens it

  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void OnTelemetry(bool value);
  void OnCharts(bool value);
  void OnSetup(bool value);
  void OnInput(bool value);
  void OnConfig(bool value);
  void OnHelp(bool value);

  void HideEscapeDialog();
  static void SetEnabled(SceneObject* object, bool enabled);
  static void SetEnabled(Component* component, bool enabled);
  static bool IsEnabled(const SceneObject* object);
  static void MonitorAndDisableToggle(Toggle* toggle, const SceneObject* object);
  static void MonitorAndDisableToggle(Toggle* toggle, const Component* component);
  void AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (MenuOverlay::*handler)(bool));
  void RemoveListener(AttachedHandler<bool>& slot);

  // One per toggle, in field order: what onEnable attached, for onDisable to take off.
  AttachedHandler<bool> m_telemetryHandler, m_chartsHandler, m_setupHandler, m_inputHandler, m_configHandler,
      m_helpHandler;
};

}  // namespace g51
