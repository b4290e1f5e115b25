#include "app/scenes/GarageUiBuilder.h"

#include <string>

#include "app/scenes/CarCatalog.h"
#include "app/scenes/GameSceneParts.h"
#include "app/scenes/SceneBindings.h"
#include "app/scenes/UiBuilder.h"
#include "game/garage/ChoseCar.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

namespace {


// The bottom row keeps to 24..708 and 284 from the right edge; the canvas is at least 1280
// wide on every screen (a 4:3 tablet's is taller instead), so the two never meet. The panel
// is wide enough for the longest blurb on one line.
constexpr Vec2 kPanelPos{136, 24};      // the car panel, from the bottom-left corner
constexpr Vec2 kPanelSize{460, 200};
constexpr Vec2 kArrowSize{100, 100};
constexpr Vec2 kActionSize{190, UiBuilder::kThumbSize};
constexpr Vec2 kStartSize{260, 100};
// The title heads the right-hand column, over the settings: seen from anywhere the
// showcase camera drifts, the car on show never reaches the top right corner on any screen
// shape (tests/app/GarageTitleTest), while lower down at 4:3 it spreads to the column and
// in the middle it fills the view. Right-aligned, like the column under it.
constexpr Vec2 kTitlePos{-24, -24};
constexpr Vec2 kTitleSize{280, 60};

Button& arrowButton(UiBuilder& ui, SceneObject& parent, const std::string& name, Vec2 pos, bool left) {
  Button& b = ui.button(parent, name, "", Anchor::bottomLeft, pos, kArrowSize, UiTheme::panel());
  b.object().getComponent<Image>()->sprite = "circle";
  Image& arrow = ui.panel(b.object(), "Arrow", Anchor::center, {0, 0}, {48, 48}, UiTheme::text(), false, "arrow");
  if (left) arrow.object().setLocalEulerAngles({0, 0, 180});
  return b;
}

}  // namespace

void GarageUiBuilder::build(UiBuilder& ui, GameSceneParts& parts) {
  buildStatusBar(ui, parts);
  parts.garageUi = &ui.screen(*parts.canvas, "GarageUI");
  ui.label(*parts.garageUi, "Title", "GARAGE 51", Anchor::topRight, kTitlePos, kTitleSize, 42,
           TextAlign::MiddleRight, UiTheme::text(), true)
      .raycastTarget = false;
  buildCarPanels(ui, parts);
  buildDriveButtons(ui, parts);
  buildSettings(ui, parts);
}

void GarageUiBuilder::buildStatusBar(UiBuilder& ui, GameSceneParts& parts) {
  // Shown on every screen: the wallet and the stars still out on the course. Narrow enough
  // to stay clear of a banner advert across the top centre.
  Image& bar = ui.panel(*parts.canvas, "StatusBar", Anchor::topLeft, {24, -24}, {276, 124}, UiTheme::panel(), false);
  ui.panel(bar.object(), "StarIcon", Anchor::topLeft, {14, -9}, {46, 46}, UiTheme::gold(), false, "star");
  parts.starsText = &ui.label(bar.object(), "StarsText", "0", Anchor::topLeft, {70, -4}, {196, 56}, 42,
                              TextAlign::MiddleLeft, UiTheme::gold(), true);
  ui.label(bar.object(), "LeftCaption", "LEFT TO FIND", Anchor::bottomLeft, {14, 10}, {194, 44}, 24,
           TextAlign::MiddleLeft, UiTheme::muted(), true);
  parts.leftStarsText = &ui.label(bar.object(), "mytext", "51", Anchor::bottomLeft, {208, 8}, {64, 48}, 36,
                                  TextAlign::MiddleLeft, UiTheme::text(), true);
}

void GarageUiBuilder::buildCarPanels(UiBuilder& ui, GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  SceneObject& g = *parts.garageUi;
  const CarCatalog& cars = *parts.cars;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    Image& panel = ui.panel(g, "SelectCar" + n, Anchor::bottomLeft, kPanelPos, kPanelSize, UiTheme::panel());
    SceneObject& p = panel.object();
    parts.selectCar[i] = &p;
    parts.carNames[i] = cars.garageNames[static_cast<size_t>(i)];
    ui.label(p, "Name", parts.carNames[i], Anchor::topLeft, {24, -16}, {300, 50}, 40, TextAlign::MiddleLeft,
             UiTheme::text(), true);
    ui.label(p, "Index", std::to_string(i + 1) + " / 4", Anchor::topRight, {-20, -16},
             {100, 50}, 24, TextAlign::MiddleRight, UiTheme::muted(), true);
    ui.label(p, "Blurb", cars.blurbs[static_cast<size_t>(i)], Anchor::topLeft, {24, -68}, {kPanelSize.x - 48, 30}, 24,
             TextAlign::MiddleLeft, UiTheme::muted());
    parts.priceLabels[i] = &ui.label(p, "Price" + n, i == 0 ? "Starter car" : "Costs " + std::to_string(price(i)) + " \u2605",
                                     Anchor::bottomLeft, {24, 16}, {160, kActionSize.y}, 24, TextAlign::MiddleLeft,
                                     UiTheme::gold(), true);
    // In the blurb's place, on a backing of its own, for a moment when the wallet is short.
    Image& note = ui.panel(p, "BuyNote" + n, Anchor::topLeft, {12, -64}, {kPanelSize.x - 24, 38}, UiTheme::panelSolid());
    parts.buyNotes[i] = &ui.label(note.object(), "BuyNoteText" + n, "", Anchor::center, {0, 0}, {kPanelSize.x - 32, 36}, 24,
                                  TextAlign::MiddleCenter, UiTheme::gold(), true);
    note.object().setActive(false);

    Button& select = ui.button(p, "SelectButt" + n, "SELECT", Anchor::bottomRight, {-20, 16}, kActionSize,
                               UiTheme::green(), 30);
    SceneBindings::call(select, m, "ChoseCar", "Selectcarbutts", i);
    parts.selectButt[i] = &select.object();

    Image& selected = ui.panel(p, "SelectedButt" + n, Anchor::bottomRight, {-20, 16}, kActionSize, UiTheme::grey());
    ui.label(selected.object(), "Caption", "\u2713 SELECTED", Anchor::center, {0, 0}, kActionSize, 26,
             TextAlign::MiddleCenter, UiTheme::green(), true);
    parts.selectedButt[i] = &selected.object();

    Button& buy = ui.button(p, "BuyButt" + n, "BUY  " + std::to_string(price(i)) + " \u2605", Anchor::bottomRight,
                            {-20, 16}, kActionSize, UiTheme::gold(), 30);
    // The purchase leaves the wallet label alone; refreshing it here shows the new count at once.
    SceneBindings::call(buy, m, "ChoseCar", "BuyCarButt", i);
    SceneBindings::call(buy, m, "ChoseCar", "Starss");
    SceneBindings::call(buy, m, "GarageFeedback", "BuyPressed", i);
    parts.buyButt[i] = &buy.object();

    // A fresh install's state until the garage controller shows the stored one: car 0
    // browsed and selected, the others for sale.
    select.object().setActive(false);
    selected.object().setActive(i == 0);
    buy.object().setActive(i != 0);
    p.setActive(i == 0);
  }
  Button& prev = arrowButton(ui, g, "PrevCarButt", {24, kPanelPos.y + (kPanelSize.y - kArrowSize.y) / 2}, true);
  SceneBindings::call(prev, m, "ChoseCar", "Chosecarbutt", -1);
  Button& next = arrowButton(ui, g, "NextCarButt",
                             {kPanelPos.x + kPanelSize.x + 12, kPanelPos.y + (kPanelSize.y - kArrowSize.y) / 2}, false);
  SceneBindings::call(next, m, "ChoseCar", "Chosecarbutt", 1);
}

void GarageUiBuilder::buildDriveButtons(UiBuilder& ui, GameSceneParts& parts) {
  struct Start {
    const char* caption;
    const char* hint;
    Color color;
    float y;
  };
  // In ChoseCar::DriveStartButt order: free drive, then time trial.
  const Start starts[ChoseCar::kDriveStartButtCount] = {{"FREE DRIVE", "Collect the stars", UiTheme::blue(), 136},
                                                        {"TIME TRIAL", "Beat the clock", UiTheme::orange(), 24}};
  for (int i = 0; i < ChoseCar::kDriveStartButtCount; ++i) {
    Button& b = ui.button(*parts.garageUi, "butts" + std::to_string(i), starts[i].caption, Anchor::bottomRight,
                          {-24, starts[i].y}, kStartSize, starts[i].color, 34);
    // Caption in the upper part, the hint under it.
    if (SceneObject* cap = b.object().findChild("Caption"))
      cap->getComponent<RectTransform>()->place(Anchor::top, {0, -10}, {kStartSize.x, 54});
    parts.driveHints[i] = &ui.label(b.object(), "Hint" + std::to_string(i), starts[i].hint, Anchor::bottom, {0, 10},
                                    {kStartSize.x - 20, 30}, 24, TextAlign::MiddleCenter,
                                    UiTheme::text());
    SceneBindings::driveStart(b, *parts.manager, i);
    parts.butts[i] = &b;
  }
}

void GarageUiBuilder::buildSettings(UiBuilder& ui, GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  // Under the title.
  SceneObject& column = ui.rect(*parts.garageUi, "GarageSettings", Anchor::topRight, {-24, -96}, {280, 336});
  const Vec2 size{280, UiBuilder::kThumbSize};
  auto at = [](int row) { return Vec2{0, -static_cast<float>(row) * (UiBuilder::kThumbSize + 12)}; };
  // Each pair shares a place; the stored setting decides which of the two shows.
  Button& musicOff = ui.button(column, "Settingsbutt0", "MUSIC: OFF", Anchor::topRight, at(0), size, UiTheme::grey(), 26);
  SceneBindings::musicSwitch(musicOff, m, true);
  Button& musicOn = ui.button(column, "Settingsbutt1", "MUSIC: ON", Anchor::topRight, at(0), size, UiTheme::green(), 26);
  SceneBindings::musicSwitch(musicOn, m, false);
  Button& tilt = ui.button(column, "Settingsbutt4", "STEER: TILT", Anchor::topRight, at(1), size, UiTheme::blue(), 26);
  SceneBindings::steeringSwitch(tilt, m, false);
  Button& arrows = ui.button(column, "Settingsbutt5", "STEER: BUTTONS", Anchor::topRight, at(1), size,
                             UiTheme::blue(), 26);
  SceneBindings::steeringSwitch(arrows, m, true);
  parts.settingsButt[ChoseCar::kGarageMusicOff] = &musicOff.object();
  parts.settingsButt[ChoseCar::kGarageMusicOn] = &musicOn.object();
  parts.settingsButt[ChoseCar::kGarageSteerTilt] = &tilt.object();
  parts.settingsButt[ChoseCar::kGarageSteerButtons] = &arrows.object();
  // Music on and button steering are what a fresh install shows before the settings apply.
  musicOff.object().setActive(false);
  tilt.object().setActive(false);

  Button& web = ui.button(column, "WebButt", "MORE GAMES", Anchor::topRight, at(2), size, UiTheme::grey(), 28);
  SceneBindings::call(web, m, "ChoseCar", "openurl", std::string(kWebPageUrl));
  Button& quit = ui.button(column, "QuitButt", "QUIT", Anchor::topRight, at(3), size, UiTheme::red(), 28);
  SceneBindings::call(quit, m, "ChoseCar", "exit");
}

}  // namespace g51
