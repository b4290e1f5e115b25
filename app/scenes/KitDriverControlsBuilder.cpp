/*
 * Builds two independent panels side by side at the bottom right, one carrying a GearModeSelector
 * and the other an IgnitionKey. Both follow the same pattern: add the component, give it the
 * vehicle, then create labels that accept presses and store them in the component's fields. Label
 * colours are read from the component, so it has to exist before its labels.
 */
#include "app/scenes/KitDriverControlsBuilder.h"

#include <array>

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "vehicle_ui/controls/GearModeSelector.h"
#include "vehicle_ui/controls/IgnitionKey.h"

namespace g51 {

void KitDriverControlsBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  buildGearLever(ui, parts);
  buildIgnitionKey(ui, parts);
}

void KitDriverControlsBuilder::buildGearLever(UiBuilder& ui, KitSceneParts& parts) {
  // The panel covers 12 to 96 from the right edge, and the ignition plate starts at 108, which
  // leaves 12 between them.
  Image& gate =
      ui.panel(*parts.canvas, "GearModeSelector", Anchor::bottomRight, {-12, 8}, {84, 292}, KitTheme::panel());
  SceneObject& g = gate.object();
  auto& lever = g.addComponent<GearModeSelector>();
  lever.vehicle = parts.vehicle;
  lever.selectedColor = KitTheme::accent();
  ui.label(g, "Title", "MODE", Anchor::top, {0, -6}, {80, 22}, 14, TextAlign::MiddleCenter, KitTheme::muted(), true);
  // The marker goes first so the letters draw over it, and it never takes a press.
  Image& marker = ui.panel(g, "selector", Anchor::top, {0, -36}, {62, 38}, Color{1, 1, 1, 0.14f}, false);
  // The marker has the size and position of the first letter's slot, so it starts out on P.
  lever.selector = &marker.object();
  struct Letter {
    // The pointer to member names the selector field each row fills, which ties a letter on screen
    // to its mode.
    Ref<Graphic> GearModeSelector::*field;
    const char* name;
    const char* text;
  };
  // Top to bottom as on a console: park first, the manual gate last.
  const std::array<Letter, 6> letters{{{&GearModeSelector::gearP, "gearP", "P"},
                                       {&GearModeSelector::gearR, "gearR", "R"},
                                       {&GearModeSelector::gearN, "gearN", "N"},
                                       {&GearModeSelector::gearD, "gearD", "D"},
                                       {&GearModeSelector::gearL, "gearL", "L"},
                                       {&GearModeSelector::gearM, "gearM", "M"}}};
  for (size_t i = 0; i < letters.size(); ++i) {
    // Slots are 42 apart and 38 high, leaving gaps of 4. The sixth starts at -36 - 210 = -246 and
    // ends at 284, just inside the panel's 292, so a seventh would need a taller panel.
    Text& t = ui.label(g, letters[i].name, letters[i].text, Anchor::top, {0, -36 - 42 * static_cast<float>(i)},
                       {62, 38}, 30, TextAlign::MiddleCenter, lever.unselectedColor, true);
    t.raycastTarget = true;  // the letter itself is what a press hits
    lever.*(letters[i].field) = &t;
  }
}

void KitDriverControlsBuilder::buildIgnitionKey(UiBuilder& ui, KitSceneParts& parts) {
  Image& plate = ui.panel(*parts.canvas, "IgnitionKey", Anchor::bottomRight, {-108, 8}, {180, 150}, KitTheme::panel());
  SceneObject& k = plate.object();
  auto& key = k.addComponent<IgnitionKey>();
  key.vehicle = parts.vehicle;
  ui.label(k, "Title", "IGNITION", Anchor::bottom, {0, 6}, {160, 20}, 14, TextAlign::MiddleCenter, KitTheme::muted(),
           true);
  // The barrel, with the three positions around its top, turning clockwise towards START.
  ui.panel(k, "Barrel", Anchor::bottom, {0, 30}, {64, 64}, KitTheme::bezel(), false, "circle");
  ui.panel(k, "Slot", Anchor::bottom, {0, 56}, {8, 26}, KitTheme::face(), false, "round");
  // Creates one pressable label and returns it for the matching key field. The label starts in the
  // component's normal colour.
  auto position = [&](const char* name, const char* text, Vec2 pos) {
    Text& t =
        ui.label(k, name, text, Anchor::bottom, pos, {76, 26}, 17, TextAlign::MiddleCenter, key.normalColor, true);
    t.raycastTarget = true;  // the label's own object must be the press's hit
    return &t;
  };
  key.off = position("off", "OFF", {-56, 86});
  // Raised 30 above its neighbours so that the 26-high labels clear one another: OFF and START end
  // at 112 and this one starts at 116.
  key.accOn = position("accOn", "ACC-ON", {0, 116});
  key.start = position("start", "START", {56, 86});
}

}  // namespace g51
