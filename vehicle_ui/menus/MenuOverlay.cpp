#include "vehicle_ui/menus/MenuOverlay.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "platform/core/LiveRef.h"
#include "vehicle_ui/instruments/TelemetryChartToolbar.h"
#include "vehicle_ui/menus/EscapeDialog.h"

namespace g51 {

void MenuOverlay::onEnable() {
  AddListener(telemetry, m_telemetryHandler, &MenuOverlay::OnTelemetry);
  AddListener(charts, m_chartsHandler, &MenuOverlay::OnCharts);
  AddListener(setup, m_setupHandler, &MenuOverlay::OnSetup);
  AddListener(input, m_inputHandler, &MenuOverlay::OnInput);
  AddListener(config, m_configHandler, &MenuOverlay::OnConfig);
  AddListener(help, m_helpHandler, &MenuOverlay::OnHelp);

  // Everything starts hidden, without touching the toggles: a dialog toggle left on is set
  // off by the next frame step, a telemetry toggle left on stays on with the display off.
  OnTelemetry(false);
  SetEnabled(static_cast<Component*>(chartsToolbar), false);
  HideEscapeDialog();
  for (SceneObject* dialog : {setupDialog, inputDialog, configDialog, helpDialog}) {
    SetEnabled(dialog, false);
    HideEscapeDialog();
  }
}

void MenuOverlay::onStart() {
  if (isLive(quickStart) && isLive(vehicle) && vehicle->isActiveAndEnabled()) quickStart->setActive(true);
}

void MenuOverlay::onDisable() {
  RemoveListener(m_telemetryHandler);
  RemoveListener(m_chartsHandler);
  RemoveListener(m_setupHandler);
  RemoveListener(m_inputHandler);
  RemoveListener(m_configHandler);
  RemoveListener(m_helpHandler);
}

void MenuOverlay::onUpdate() {
  // 1. Follow the dialogs: one that closed itself turns its toggle off (telemetry is not a dialog).
  MonitorAndDisableToggle(charts, static_cast<const Component*>(chartsToolbar));
  MonitorAndDisableToggle(setup, setupDialog);
  MonitorAndDisableToggle(input, inputDialog);
  MonitorAndDisableToggle(config, configDialog);
  MonitorAndDisableToggle(help, helpDialog);

  Input& in = runtime().input();

  // 2. The quick-start panel goes at the first click or once the engine runs. The bus is
  // read only when there was no click.
  if (IsEnabled(quickStart)) {
    bool close = in.primaryPressDown();
    if (!close && isLive(vehicle))
      close = vehicle->bus().read(VehicleStateBus::kVehicleChannel, VehicleStateBus::kEngineRunning) != 0;
    if (close) quickStart->setActive(false);
  }

  // 3. The escape dialog opens only over a bare driving view; the chart toolbar does not count.
  // Its own key test runs in the late update and skips the frame it was shown in, so this
  // press does not close it again.
  if (isLive(escapeDialog) && !escapeDialog->object().activeSelf() && in.keyDown(escapeDialog->escapeKey) &&
      !IsEnabled(quickStart) && !IsEnabled(setupDialog) && !IsEnabled(inputDialog) && !IsEnabled(configDialog) &&
      !IsEnabled(helpDialog))
    escapeDialog->object().setActive(true);
}

void MenuOverlay::OnTelemetry(bool value) {
  if (isLive(vehicle)) {
    // The vehicle's object first, then its children; inactive objects are skipped.
    auto* display = vehicle->object().getComponentInChildren<TelemetryDisplay>();
    if (isLive(display)) display->showData = value;
  }
  HideEscapeDialog();
}

void MenuOverlay::OnCharts(bool value) {
  // Shown like its four siblings; the false case, the frame step and the enable step hide it.
  SetEnabled(static_cast<Component*>(chartsToolbar), value);
  HideEscapeDialog();
}

void MenuOverlay::OnSetup(bool value) {
  SetEnabled(setupDialog, value);
  HideEscapeDialog();
}

void MenuOverlay::OnInput(bool value) {
  SetEnabled(inputDialog, value);
  HideEscapeDialog();
}

void MenuOverlay::OnConfig(bool value) {
  SetEnabled(configDialog, value);
  HideEscapeDialog();
}

void MenuOverlay::OnHelp(bool value) {
  SetEnabled(helpDialog, value);
  HideEscapeDialog();
}

void MenuOverlay::HideEscapeDialog() {
  if (isLive(escapeDialog)) escapeDialog->object().setActive(false);
}

void MenuOverlay::SetEnabled(SceneObject* object, bool enabled) {
  if (isLive(object)) object->setActive(enabled);
}

void MenuOverlay::SetEnabled(Component* component, bool enabled) {
  if (isLive(component)) component->object().setActive(enabled);
}

bool MenuOverlay::IsEnabled(const SceneObject* object) { return isLive(object) && object->activeSelf(); }

void MenuOverlay::MonitorAndDisableToggle(Toggle* toggle, const SceneObject* object) {
  // Setting the toggle off raises its value-changed event, so its handler runs.
  if (isLive(toggle) && isLive(object) && toggle->isOn() && !object->activeSelf()) toggle->setIsOn(false);
}

void MenuOverlay::MonitorAndDisableToggle(Toggle* toggle, const Component* component) {
  if (isLive(component)) MonitorAndDisableToggle(toggle, &component->object());
}

void MenuOverlay::AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (MenuOverlay::*handler)(bool)) {
  if (isLive(toggle)) slot.attach(toggle->onValueChanged, [this, handler](bool v) { (this->*handler)(v); });
}

void MenuOverlay::RemoveListener(AttachedHandler<bool>& slot) { slot.detach(); }

}  // namespace g51
