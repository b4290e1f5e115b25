/*
 * Turns a fixed table of pages into a tabbed dialog. For each entry it makes a toggle and a
 * scrolling page, then registers the two as an item of the GenericMenu on the dialog's root, which
 * does the switching. The first tab and the first page both start active, so what is shown agrees
 * with the tabs before the menu has handled a press. The finished root is left in
 * parts.helpDialog.
 */
#include "app/scenes/KitHelpDialogBuilder.h"

#include <array>
#include <string>

#include "app/scenes/KitSceneParts.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/menus/GenericMenu.h"

namespace g51 {

namespace {

// One tab caption and its page text. Both point at string literals, so nothing has to be freed.
struct Page {
  const char* tab;
  const char* text;
};

// Adjacent literals are joined without a separator, so a line that continues a sentence needs its
// trailing space. The wording repeats facts set elsewhere, such as the lamp captions in
// KitDashboardBuilder and the key list in KitInputDialogBuilder, and has to be changed along with
// them.
const std::array<Page, 4> kPages{{
    {"Driving",
     "Turn the key: the first press on START goes to ACC-ON, the second cranks the engine while the "
     "pointer is held. Choose D on the mode lever to drive off.\n\n"
     "W or Up: throttle.  S or Down: brake.\n"
     "A, D or Left, Right: steering.\n"
     "Space: handbrake.  C: clutch pedal.\n"
     "R: retarder, one step a press, then off again.\n"
     "E, Q: gear up, down (manual gearbox, or M on the lever).\n"
     "P: freezes the car where it is; P again lets it go on.\n"
     "Esc: the menu (continue, reset the car, reset the demo, quit)."},
    {"Instruments",
     "Speedometer in km/h with its red zone; rev counter in thousands of rpm, red from the rev "
     "limiter. Between them the gear (P R N D L; D3 is third gear in D) and the shift hint: white "
     "while an upshift comes near, green when it is due, red when a downshift is advised. Under "
     "the speed: miles per hour.\n\n"
     "Lamps: STALL engine stalled, BRAKE handbrake, ! AID an aid is acting, RETARD retarder on, "
     "FULL, AXLE and CTR differential locks, 2WD one axle driven, 2WD+L one axle driven with its "
     "differential locked.\n\n"
     "INPUTS shows the pedals, the steering, the engine load and the clutch lock."},
    {"Controls",
     "Driving aids: a press switches an aid off, the next one on again. The lamp is grey when the "
     "aid is off or missing, green when it is on, yellow while it acts.\n\n"
     "Mode lever: press a letter to ask for that mode; the marker shows the request, the lit letter "
     "the mode the gearbox has engaged. P holds the car.\n\n"
     "Setup: two-wheel drive, the differential locks and the transmission. With a friction clutch "
     "and the manual gearbox, stopping in gear without the clutch stalls the engine, unless stalling "
     "is switched off."},
    {"Menus",
     "Telemetry shows live figures at the top right; Charts shows the chart toolbar. Setup, Input, "
     "Config and Help open their dialogs, one at a time; Esc or the red mark closes a dialog.\n\n"
     "Config: the camera's field of view. The motion platform settings are layout only; while you "
     "type in the host or port field the keyboard does not drive the car.\n\n"
     "Input: the keyboard drives; gamepad and wheel fall back to it with a warning."},
}};

}  // namespace

void KitHelpDialogBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  KitWidgets kit(ui);
  SceneObject& root = kit.dialog(*parts.canvas, "helpDialog", "Help", {820, 440});
  auto& menu = root.addComponent<GenericMenu>();

  // Tabs wide enough for "Instruments" on one line, the page beside them.
  SceneObject& tabs = ui.rect(root, "Tabs", Anchor::topLeft, {16, -64}, {184, 4 * 52});
  // All the tabs join this one group, made before the loop.
  ToggleGroup& group = kit.group(tabs, false);
  // Tabs are 46 high at steps of 52, so the fourth ends at 202 within the holder's 4 * 52 = 208.
  // That 4 is written out, so a fifth page means changing it as well as the array size.
  for (size_t i = 0; i < kPages.size(); ++i) {
    const std::string index = std::to_string(i);
    Toggle& tab = kit.toggle(tabs, "toggle" + index, kPages[i].tab, Anchor::topLeft, {0, -52 * static_cast<float>(i)},
                             {184, 46}, i == 0, 18);
    tab.setGroup(&group);

    // Each page is a scroll view: a viewport with the text as its content.
    Image& page = ui.panel(root, "page" + index, Anchor::topLeft, {216, -64}, {588, 356}, KitTheme::slot());
    SceneObject& view = page.object();
    auto& scroll = view.addComponent<ScrollRect>();
    // The page panel serves as its own viewport, and the label below is the part that moves.
    scroll.viewport = view.getComponent<RectTransform>();
    // The content box is 380 high against a viewport of 356, which leaves 24 to scroll. The height
    // is fixed and does not follow the length of the text.
    Text& text = ui.label(view, "Content", kPages[i].text, Anchor::top, {0, 0}, {560, 380}, 17, TextAlign::UpperLeft,
                          KitTheme::text());
    scroll.content = text.object().getComponent<RectTransform>();
    // Uses the same test as the toggle's initial state above. The two must agree, or the wrong
    // page would show under the lit tab.
    view.setActive(i == 0);
    // The tab and its page are stored as a pair, which is the only link between them.
    menu.items.push_back({&tab, &view});
  }
  parts.helpDialog = &root;
}

}  // namespace g51
