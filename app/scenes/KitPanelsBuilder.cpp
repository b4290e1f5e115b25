/*
 * Lays out two panels at the left of the main canvas and hands the widgets to the components that
 * use them: bars to an InputMonitor, switches to an AidsPanel. It works once, at scene build;
 * afterwards those components hold the car and their widgets. The canvas and the vehicle have to
 * be in the parts before build runs, because both are read straight away. One hint label is shared
 * by the aid switches and the legend's mark, so it is created ahead of them.
 */
#include "app/scenes/KitPanelsBuilder.h"

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "vehicle_ui/controls/AidsPanel.h"
#include "vehicle_ui/controls/HoverHandler.h"
#include "vehicle_ui/controls/MultiToggle.h"
#include "vehicle_ui/instruments/InputMonitor.h"

namespace g51 {

// Neither step writes to the parts or uses the other's widgets, so their order decides only which
// panel is drawn first.
void KitPanelsBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  buildInputMonitor(ui, parts);
  buildAidsPanel(ui, parts);
}

void KitPanelsBuilder::buildInputMonitor(UiBuilder& ui, KitSceneParts& parts) {
  KitWidgets kit(ui);
  Image& panel =
      ui.panel(*parts.canvas, "InputMonitor", Anchor::bottomLeft, {12, 8}, {280, 236}, KitTheme::panel(), false);
  SceneObject& p = panel.object();
  auto& m = p.addComponent<InputMonitor>();
  m.vehicle = parts.vehicle;
  ui.label(p, "Title", "INPUTS", Anchor::topLeft, {14, -6}, {200, 24}, 16, TextAlign::MiddleLeft, KitTheme::muted(),
           true);
  // Bars span x 78 to 266, which leaves a margin of 14 in the 280 wide panel, the same as left of
  // the captions. Row 7 starts at -36 - 7 * 22 = -190 and its caption ends at -208, inside the 236
  // high panel.
  const float barX = 78, barW = 188, rowH = 22, top = -36;
  // Creates the caption and returns the y for its bar, 3 lower, so that a 12 high bar is centred
  // on the 18 high caption. Use each index once, or two captions land on top of each other.
  auto row = [&](int i, const char* caption) {
    const float y = top - static_cast<float>(i) * rowH;
    ui.label(p, "Caption", caption, Anchor::topLeft, {14, y}, {60, 18}, 14, TextAlign::MiddleLeft, KitTheme::text(),
             true);
    return y - 3;
  };
  auto bar = [&](int i, const char* caption, const char* name, Color color) {
    return &kit.bar(p, name, Anchor::topLeft, {barX, row(i, caption)}, {barW, 12}, color, 0);
  };
  m.throttleBar = bar(0, "THR", "throttleBar", KitTheme::green());
  m.brakeBar = bar(1, "BRK", "brakeBar", KitTheme::red());
  m.clutchBar = bar(2, "CLU", "clutchBar", KitTheme::blue());
  m.handbrakeBar = bar(3, "HBK", "handbrakeBar", KitTheme::amber());
  m.engineLoadBar = bar(4, "LOAD", "engineLoadBar", KitTheme::accent());
  m.clutchLockBar = bar(5, "LOCK", "clutchLockBar", Color::hex("#8E6CEF"));
  // Steering splits at the centre: the left half fills leftward from the middle.
  auto split = [&](int i, const char* caption, const char* left, const char* right, Ref<Image>& l, Ref<Image>& r) {
    // One call to row gives both halves the same caption and height. Each half is 188 / 2 - 1 = 93
    // wide: the left covers 78 to 171, the right 173 to 266, with a gap of 2 around the centre at
    // 172.
    const float y = row(i, caption);
    // The last argument picks the end a bar fills from: 1 here, so this half grows away from the
    // centre, and 0 for the right half.
    l = &kit.bar(p, left, Anchor::topLeft, {barX, y}, {barW * 0.5f - 1, 12}, KitTheme::text(), 1);
    r = &kit.bar(p, right, Anchor::topLeft, {barX + barW * 0.5f + 1, y}, {barW * 0.5f - 1, 12}, KitTheme::text(), 0);
  };
  split(6, "STEER", "steerLeftBar", "steerRightBar", m.steerLeftBar, m.steerRightBar);
  split(7, "AIDED", "aidedSteerLeftBar", "aidedSteerRightBar", m.aidedSteerLeftBar, m.aidedSteerRightBar);
}

// Builds one switch row, y below the panel's top, and returns its component for the caller to
// store in the AidsPanel. The widget keeps a reference to the hint label, which must therefore
// exist already.
MultiToggle& KitPanelsBuilder::aidToggle(UiBuilder& ui, SceneObject& panel, const char* name, const char* caption,
                                         const char* hint, float y, Text& hintText) {
  // The widget's own image takes the presses and the hovering.
  Image& body = ui.panel(panel, name, Anchor::top, {0, y}, {196, 44}, KitTheme::slot());
  SceneObject& w = body.object();
  auto& t = w.addComponent<MultiToggle>();
  t.statusIcon = &ui.panel(w, "statusIcon", Anchor::left, {12, 0}, {16, 16}, KitTheme::muted(), false, "circle");
  // Up to the switch (at 122): "STEER" in bold is a little over 70 wide.
  ui.label(w, "Caption", caption, Anchor::left, {38, 0}, {80, 30}, 20, TextAlign::MiddleLeft, KitTheme::text(), true);
  // These three share one rectangle and later ones draw on top: the dark shade covers the switch,
  // while the status text stays readable above the shade.
  t.toggleButton = &ui.panel(w, "toggleButton", Anchor::right, {-10, 0}, {64, 28}, KitTheme::bezel(), false);
  t.disabledImage = &ui.panel(w, "disabledImage", Anchor::right, {-10, 0}, {64, 28}, Color{0, 0, 0, 0.55f}, false);
  t.statusText = &ui.label(w, "statusText", "", Anchor::right, {-10, 0}, {64, 28}, 16, TextAlign::MiddleCenter,
                           KitTheme::text(), true);
  t.hintText = &hintText;
  t.hint = hint;
  return t;
}

void KitPanelsBuilder::buildAidsPanel(UiBuilder& ui, KitSceneParts& parts) {
  Image& panel = ui.panel(*parts.canvas, "AidsPanel", Anchor::left, {12, 62}, {216, 330}, KitTheme::panel(), false);
  SceneObject& p = panel.object();
  auto& aids = p.addComponent<AidsPanel>();
  aids.vehicle = parts.vehicle;
  ui.label(p, "Title", "DRIVING AIDS", Anchor::topLeft, {12, -8}, {160, 24}, 16, TextAlign::MiddleLeft,
           KitTheme::muted(), true);
  // The hint label sits under the five switches; every widget writes into it.
  Text& hintText =
      ui.label(p, "hintText", "", Anchor::bottom, {0, 8}, {196, 40}, 15, TextAlign::MiddleCenter, KitTheme::accent());
  // Rows are 50 apart: 44 for the widget and a gap of 6. The last ends at 238 + 44 = 282 below the
  // top, exactly where the hint label begins (330 - 8 - 40), so a sixth row needs a taller panel.
  aids.absToggle = &aidToggle(ui, p, "absToggle", "ABS", "Anti-lock braking system", -38, hintText);
  aids.escToggle = &aidToggle(ui, p, "escToggle", "ESC", "Electronic stability control", -88, hintText);
  aids.tcsToggle = &aidToggle(ui, p, "tcsToggle", "TCS", "Traction control system", -138, hintText);
  aids.asrToggle = &aidToggle(ui, p, "asrToggle", "ASR", "Anti-spin regulation", -188, hintText);
  aids.steeringToggle = &aidToggle(ui, p, "steeringToggle", "STEER", "Steering aid", -238, hintText);

  // A "?" mark in the title shows what the lamp colours mean while the pointer is on it.
  Image& info = ui.panel(p, "AidsInfo", Anchor::topRight, {-10, -8}, {24, 24}, KitTheme::bezel(), true, "circle");
  ui.label(info.object(), "Mark", "?", Anchor::center, {0, 0}, {24, 24}, 16, TextAlign::MiddleCenter, KitTheme::text(),
           true);
  // The panel ends at x 228, so the legend opens 8 to its right, over the chart's area. It goes on
  // the pop-up canvas to be drawn above the chart, or on the main canvas if there is none.
  Image& legend = ui.panel(parts.popups ? *parts.popups : *parts.canvas, "AidsLegend", Anchor::left, {236, 172}, {250, 112}, KitTheme::panel(), false);
  ui.label(legend.object(), "Text", "Lamp colours:\nyellow  acting now\ngreen   switched on\ngrey    off or missing",
           Anchor::center, {0, 0}, {230, 100}, 16, TextAlign::MiddleLeft, KitTheme::text());
  auto& hover = info.object().addComponent<HoverHandler>();
  hover.hint = "What the lamps mean";
  hover.hintText = &hintText;
  hover.showOnHover = &legend.object();
}

}  // namespace g51
