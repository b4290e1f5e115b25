#include "app/scenes/KitMenuBuilder.h"

#include <array>

#include "app/scenes/KitDashboardBuilder.h"
#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/TelemetryChart.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "vehicle_ui/instruments/TelemetryChartToolbar.h"
#include "vehicle_ui/menus/EscapeDialog.h"
#include "vehicle_ui/menus/MenuOverlay.h"

namespace g51 {

namespace {

constexpr float kChartLeft = 228;   ///< from the toolbar's left edge (12 from the canvas's)
constexpr float kChartWidth = 586;

}  // namespace

SceneObject& KitMenuBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  SceneObject& row = ui.rect(*parts.canvas, "MenuOverlay", Anchor::topLeft, {12, -12}, {1040, 44});
  auto& overlay = row.addComponent<MenuOverlay>();
  overlay.vehicle = parts.vehicle;
  struct Entry {
    Ref<Toggle> MenuOverlay::*field;
    const char* name;
    const char* caption;
  };
  const std::array<Entry, 6> entries{{{&MenuOverlay::telemetry, "telemetry", "Telemetry"},
                                      {&MenuOverlay::charts, "charts", "Charts"},
                                      {&MenuOverlay::setup, "setup", "Setup"},
                                      {&MenuOverlay::input, "input", "Input"},
                                      {&MenuOverlay::config, "config", "Config"},
                                      {&MenuOverlay::help, "help", "Help"}}};
  KitWidgets kit(ui);
  // One dialog at a time: switching to another closes the one shown.
  ToggleGroup& dialogs = kit.group(row, true);
  for (size_t i = 0; i < entries.size(); ++i) {
    Toggle& t = kit.toggle(row, entries[i].name, entries[i].caption, Anchor::left, {static_cast<float>(i) * 172, 0},
                           {164, 44}, false, 20);
    overlay.*(entries[i].field) = &t;
    if (i >= 2) t.setGroup(&dialogs);
  }
  buildChartsToolbar(ui, parts);
  buildTelemetryLabel(ui, parts);
  return row;
}

void KitMenuBuilder::buildChartsToolbar(UiBuilder& ui, KitSceneParts& parts) {
  Image& panel = ui.panel(*parts.canvas, "chartsToolbar", Anchor::topLeft, {12, -62}, {760, 40}, KitTheme::panel());
  SceneObject& p = panel.object();
  auto& bar = p.addComponent<TelemetryChartToolbar>();
  struct Tool {
    Ref<SceneObject> TelemetryChartToolbar::*field;
    const char* name;
    const char* caption;
    float width;
  };
  // Arrows and signs that DejaVu Sans draws.
  const std::array<Tool, 13> tools{{{&TelemetryChartToolbar::program, "program", "PRG", 56},
                                    {&TelemetryChartToolbar::startStop, "startStop", "", 76},
                                    {&TelemetryChartToolbar::panLeft, "panLeft", "\xE2\x97\x80", 44},
                                    {&TelemetryChartToolbar::panRight, "panRight", "\xE2\x96\xB6", 44},
                                    {&TelemetryChartToolbar::panUp, "panUp", "\xE2\x96\xB2", 44},
                                    {&TelemetryChartToolbar::panDown, "panDown", "\xE2\x96\xBC", 44},
                                    {&TelemetryChartToolbar::zoomHorizIn, "zoomHorizIn", "H+", 48},
                                    {&TelemetryChartToolbar::zoomHorizOut, "zoomHorizOut", "H-", 48},
                                    {&TelemetryChartToolbar::zoomVertIn, "zoomVertIn", "V+", 48},
                                    {&TelemetryChartToolbar::zoomVertOut, "zoomVertOut", "V-", 48},
                                    {&TelemetryChartToolbar::reset, "reset", "RST", 56},
                                    {&TelemetryChartToolbar::windowSize, "windowSize", "", 44},
                                    {&TelemetryChartToolbar::close, "close", "\xC3\x97", 44}}};
  // The chart under the toolbar, shown and hidden with it; the car records it all along. It
  // lies between the aids panel (the left column, to 228) and the telemetry figures (from
  // 1280 - 442 = 838 on the narrowest canvas), above the cluster (whose top is 412 below the
  // canvas top): 586 wide, and at most 290 high from 108 below the top.
  Image& chartPanel = ui.panel(p, "telemetryChart", Anchor::topLeft, {kChartLeft, -46}, {kChartWidth, 200},
                               Color{0.04f, 0.05f, 0.07f, 0.78f}, false);
  auto& chart = parts.vehicleObject->addComponent<TelemetryChart>();
  chart.vehicle = parts.vehicle;
  chart.area = chartPanel.object().getComponent<RectTransform>();
  chart.smallHeight = 200;
  chart.largeHeight = 290;
  // The plot fills the panel below the legend at any of the panel's two heights.
  SceneObject& plot = ui.rect(chartPanel.object(), "chartPlot", Anchor::center, {0, 0}, {0, 0});
  auto* plotRect = plot.getComponent<RectTransform>();
  plotRect->anchorMin = {0, 0};
  plotRect->anchorMax = {1, 1};
  plotRect->sizeDelta = {-16, -52};
  plotRect->anchoredPosition = {0, -18};
  ui.panel(plot, "chartZeroLine", Anchor::center, {0, 0}, {kChartWidth - 16, 1}, Color{1, 1, 1, 0.12f}, false);
  chart.graph = &plot.addComponent<LineGraph>();
  chart.legend = &ui.label(chartPanel.object(), "chartLegend", "", Anchor::topLeft, {8, -4}, {kChartWidth - 16, 36},
                           13, TextAlign::UpperLeft, KitTheme::muted(), true);
  chart.speedRangeKmh = KitDashboardBuilder::speedometerTopKmh(parts.vehicle->model().settings().estimatedTopSpeed() * 3.6);
  chart.rpmRange = KitDashboardBuilder::kRevCounterTopRpm;

  float x = 6;
  for (const Tool& tool : tools) {
    // The toolbar component itself only carries the configuration; the chart listens to
    // the tools' buttons.
    Image& b = ui.panel(p, tool.name, Anchor::left, {x, 0}, {tool.width, 30}, KitTheme::bezel());
    Button& button = b.object().addComponent<Button>();
    button.targetGraphic = &b;
    Text& t = ui.label(b.object(), "Caption", tool.caption, Anchor::center, {0, 0}, {tool.width, 30}, 16,
                       TextAlign::MiddleCenter, KitTheme::text(), true);
    bar.*(tool.field) = &b.object();
    const std::pair<Ref<SceneObject> TelemetryChartToolbar::*, Ref<Button> TelemetryChart::*> links[] = {
        {&TelemetryChartToolbar::program, &TelemetryChart::program},
        {&TelemetryChartToolbar::startStop, &TelemetryChart::startStop},
        {&TelemetryChartToolbar::reset, &TelemetryChart::reset},
        {&TelemetryChartToolbar::panLeft, &TelemetryChart::panLeft},
        {&TelemetryChartToolbar::panRight, &TelemetryChart::panRight},
        {&TelemetryChartToolbar::panUp, &TelemetryChart::panUp},
        {&TelemetryChartToolbar::panDown, &TelemetryChart::panDown},
        {&TelemetryChartToolbar::zoomHorizIn, &TelemetryChart::zoomHorizIn},
        {&TelemetryChartToolbar::zoomHorizOut, &TelemetryChart::zoomHorizOut},
        {&TelemetryChartToolbar::zoomVertIn, &TelemetryChart::zoomVertIn},
        {&TelemetryChartToolbar::zoomVertOut, &TelemetryChart::zoomVertOut},
        {&TelemetryChartToolbar::windowSize, &TelemetryChart::windowSize}};
    for (const auto& [toolField, chartField] : links)
      if (tool.field == toolField) chart.*chartField = &button;
    if (tool.field == &TelemetryChartToolbar::startStop) {
      t.object().setName("startStopText");
      t.text = bar.stopText;  // the chart records from the start: a press stops it
      bar.startStopText = &t;
      chart.startStopText = &t;
      chart.startText = bar.startText;
      chart.stopText = bar.stopText;
    } else if (tool.field == &TelemetryChartToolbar::close) {
      // Closing hides the toolbar with its chart; the overlay then turns its toggle off.
      button.onClick.addListener([toolbar = &p] { toolbar->setActive(false); });
    } else if (tool.field == &TelemetryChartToolbar::windowSize) {
      // DejaVu has no glyph at the icon font's code point: a plain square stands in.
      t.object().setName("windowSizeText");
      t.text = "\xE2\x96\xA1";
      bar.windowSizeText = &t;
    }
    x += tool.width + 6;
  }
  parts.chartsToolbar = &bar;
}

void KitMenuBuilder::buildTelemetryLabel(UiBuilder& ui, KitSceneParts& parts) {
  // Light figures on a translucent dark panel at the top right, readable over sky and
  // ground alike; the display shows and hides both with showData.
  SceneObject& area = ui.rect(*parts.canvas, "TelemetryDisplay", Anchor::topRight, {-12, -66}, {430, 260});
  Image& backdrop = ui.panel(area, "backdrop", Anchor::top, {0, 0}, {430, 106}, Color{0.04f, 0.05f, 0.07f, 0.72f}, false);
  backdrop.object().setActive(false);
  // The five lines of figures, on the backdrop.
  Text& t = ui.label(area, "text", "", Anchor::top, {0, -10}, {406, 92}, 15, TextAlign::UpperLeft, KitTheme::text(),
                     true);
  t.object().setActive(false);
  parts.telemetry->text = &t;
  parts.telemetry->backdrop = &backdrop;
}

void KitMenuBuilder::buildQuickStart(UiBuilder& ui, KitSceneParts& parts) {
  Image& panel = ui.panel(*parts.canvas, "quickStart", Anchor::center, {0, 150}, {620, 190}, KitTheme::panel());
  SceneObject& p = panel.object();
  ui.label(p, "Title", "Quick start", Anchor::top, {0, -8}, {580, 30}, 24, TextAlign::MiddleCenter, KitTheme::accent(),
           true);
  ui.label(p, "Text",
           "Press START on the key twice to crank, hold until the engine runs.\n"
           "Pick D on the lever. W / S or the arrows: throttle and brake,\n"
           "A / D steer, Space handbrake, C clutch, R retarder, E / Q gears.\n"
           "P pauses the car, Esc opens the menu.",
           Anchor::center, {0, -8}, {590, 110}, 17, TextAlign::MiddleCenter, KitTheme::text());
  ui.label(p, "Close", "Click anywhere to close", Anchor::bottom, {0, 8}, {580, 20}, 14, TextAlign::MiddleCenter,
           KitTheme::muted());
  p.setActive(false);  // the overlay shows it at start when there is a car to drive
  parts.quickStart = &p;
}

void KitMenuBuilder::buildEscapeDialog(UiBuilder& ui, KitSceneParts& parts) {
  // Above the cluster, so the instruments stay readable while it is shown.
  Image& panel = ui.panel(*parts.canvas, "escapeDialog", Anchor::center, {0, 100}, {340, 300}, KitTheme::dialog());
  SceneObject& p = panel.object();
  auto& d = p.addComponent<EscapeDialog>();
  d.vehicle = parts.vehicle;
  ui.label(p, "Title", "Menu", Anchor::top, {0, -12}, {300, 34}, 26, TextAlign::MiddleCenter, KitTheme::text(), true);
  auto button = [&](const char* name, const char* caption, float y, Color color) {
    return &ui.button(p, name, caption, Anchor::top, {0, y}, {280, 50}, color, 24);
  };
  d.continueButton = button("continueButton", "Continue", -56, KitTheme::green());
  d.resetCarButton = button("resetCarButton", "Reset car", -116, KitTheme::bezel());
  d.resetDemoButton = button("resetDemoButton", "Reset demo", -176, KitTheme::bezel());
  d.quitDemoButton = button("quitDemoButton", "Quit", -236, KitTheme::red());
  p.setActive(false);
  parts.escapeDialog = &d;
}

void KitMenuBuilder::buildTopPanels(UiBuilder& ui, KitSceneParts& parts) {
  buildQuickStart(ui, parts);
  buildEscapeDialog(ui, parts);
}

void KitMenuBuilder::wireOverlay(SceneObject& overlayObject, const KitSceneParts& parts) {
  auto* overlay = overlayObject.getComponent<MenuOverlay>();
  overlay->setupDialog = parts.setupDialog;
  overlay->inputDialog = parts.inputDialog;
  overlay->configDialog = parts.configDialog;
  overlay->helpDialog = parts.helpDialog;
  overlay->chartsToolbar = parts.chartsToolbar;
  overlay->quickStart = parts.quickStart;
  overlay->escapeDialog = parts.escapeDialog;
}

}  // namespace g51
