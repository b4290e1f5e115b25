/*
 * Builds the interface of a drive: the toggles, the driving screen, the pause button and panel,
 * the time-up screen and the restart cover. build runs the steps in order, and each stores the
 * objects that other code needs in the shared GameSceneParts, so parts.canvas and parts.manager
 * must be set beforehand. Buttons do no work here; they are bound by class and method name to
 * components on the manager object. Apart from the toggles, the screens are switched off once
 * built and wait for a drive, a pause, the end of a trial or a restart.
 */
#include "app/scenes/DriveUiBuilder.h"

#include <string>

#include "app/scenes/DriveScreens.h"
#include "app/scenes/GameSceneParts.h"
#include "app/scenes/SceneBindings.h"
#include "app/scenes/UiBuilder.h"
#include "game/garage/ChoseCar.h"
#include "platform/ads/AdPanel.h"
#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/HoldButton.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace g51 {

namespace {

constexpr float kGap = 12;
constexpr float kThumb = UiBuilder::kThumbSize;

// Shared by the pause panel and the time-up screen, so that all four ways out of a run go through
// the same Restart call. intoDrive is handed on as its argument: true for RESTART and TRY AGAIN,
// false for the two garage buttons.
Button& restartButton(UiBuilder& ui, SceneObject& parent, const char* name, const char* caption, Vec2 pos,
                      Vec2 size, Color color, SceneObject& manager, bool intoDrive) {
  Button& b = ui.button(parent, name, caption, Anchor::top, pos, size, color, 30);
  SceneBindings::call(b, manager, "PerformanceStats", "Restart", intoDrive);
  return b;
}

}  // namespace

void DriveUiBuilder::build(UiBuilder& ui, GameSceneParts& parts) {
  buildToggles(ui, parts);
  // The dash, actions, control panel and trial panel are all parented to *parts.hud, so the screen
  // has to exist before those four calls. Switching it off afterwards hides them together,
  // whatever their own active flags say.
  parts.hud = &ui.screen(*parts.canvas, "hud");
  buildDash(ui, parts);
  buildActions(ui, parts);
  buildControlPanel(ui, parts);
  buildTrialPanel(ui, parts);
  parts.hud->setActive(false);

  // Parented to the canvas rather than the hud, so it has a switch of its own: hiding the hud does
  // not hide it, and DriveScreens::StartDrive must show it separately.
  Button& pause = ui.button(*parts.canvas, "settings", "II", Anchor::topRight, {-24, -24}, {96, 96}, UiTheme::panel(), 40);
  pause.object().getComponent<Image>()->sprite = "circle";
  // Pausing takes two bound calls, one that sets the time scale to 0 and one that shows the panel.
  // RESUME undoes both, so a change to either button needs its counterpart in the other.
  SceneBindings::call(pause, *parts.manager, "ChoseCar", "timescale", 0.0f);
  SceneBindings::call(pause, *parts.manager, "DriveScreens", "ShowPause");
  parts.settings = &pause.object();
  parts.pauseButton = &pause;
  parts.settings->setActive(false);

  buildPausePanel(ui, parts);
  buildTimeUp(ui, parts);
  buildCover(ui, parts);
}

void DriveUiBuilder::buildDash(UiBuilder& ui, GameSceneParts& parts) {
  // 300 wide between the steering arrows and the pedals: the canvas is at least 1280
  // wide on every screen (Screen), so it never reaches them.
  Image& dash = ui.panel(*parts.hud, "Dash", Anchor::bottom, {0, 24}, {300, 196}, UiTheme::panel(), false);
  // The rows fill the 196 units exactly, measured down from the top: speed 6 to 68, gear 68 to
  // 100, RPM 104 to 132, BOOST 132 to 160, steering text 160 to 190. A taller row therefore needs
  // a taller panel.
  SceneObject& d = dash.object();
  parts.speedText = &ui.label(d, "speedText", "0 MPH", Anchor::top, {0, -6}, {284, 62}, 52, TextAlign::MiddleCenter,
                              UiTheme::text(), true);
  parts.gearText = &ui.label(d, "gearText", "Gear: N", Anchor::top, {0, -68}, {284, 32}, 26, TextAlign::MiddleCenter,
                             UiTheme::muted(), true);
  ui.label(d, "RpmCaption", "RPM", Anchor::topLeft, {14, -104}, {90, 28}, 24, TextAlign::MiddleLeft, UiTheme::muted(), true);
  // The meter is 16 high beside a caption of 28, so it starts 6 lower (-110 against -104) to share
  // its centre line. From x = 110 it ends at 286, leaving the same 14 margin as the caption has on
  // the left.
  parts.rpmMeter = &ui.meter(d, "rpmMeter", Anchor::topLeft, {110, -110}, {176, 16}, UiTheme::orange());
  // Keeps the caption's object, not the label, so that the caption can be switched on and off as a
  // whole.
  parts.boostCaption = &ui.label(d, "BoostCaption", "BOOST", Anchor::topLeft, {14, -132}, {90, 28}, 24,
                                 TextAlign::MiddleLeft, UiTheme::muted(), true)
                            .object();
  parts.boostMeter = &ui.meter(d, "boostMeter", Anchor::topLeft, {110, -138}, {176, 16}, UiTheme::blue());
  parts.propertySetterText = &ui.label(d, "propertySetterText", "Normal Steering", Anchor::bottom, {0, 6}, {284, 30},
                                       24, TextAlign::MiddleCenter, UiTheme::muted());

  // The score and the stunt on backings of their own, so they read over any scenery; the
  // stunt's shows only while there is a stunt to name. Together in a stack the drive start
  // places (DriveScreens) in the free room right of the car and left of the action buttons,
  // the stunt under the score: above the car nothing fits under the banner, since a tall
  // car's cab stands almost up to it.
  SceneObject& stack = ui.rect(*parts.hud, "StuntStack", Anchor::topRight,
                               {DriveScreens::kSideColumnRight, DriveScreens::kStuntStackUnderTrial},
                               {DriveScreens::kSideColumnWidth, DriveScreens::kStuntStackHeight});
  // The position given above is only a starting value: placeStuntStack sets it when a drive starts
  // and again on every frame of the drive. The size does count, as 44 for the score, a gap of 8
  // and 104 for the stunt make up kStuntStackHeight, 156.
  parts.stuntStack = &stack;
  // Leaves 6 units free on each side of the text: 228 - 12 = 216.
  constexpr float kInner = DriveScreens::kSideColumnWidth - 12;
  Image& score = ui.panel(stack, "ScorePanel", Anchor::top, {0, 0}, {DriveScreens::kSideColumnWidth, 44},
                          UiTheme::panel(), false);
  parts.scorePanel = &score.object();
  parts.scoreText = &ui.label(score.object(), "scoreText", "Score: 0", Anchor::center, {0, 0}, {kInner, 40}, 26,
                              TextAlign::MiddleCenter, UiTheme::text(), true);
  // Four lines: a jump's whole combination ("Double Front Flip + Double Barrel Roll + 720
  // Spin + Big Air + Drift") fits.
  Image& stunt = ui.panel(stack, "StuntPanel", Anchor::top, {0, -52}, {DriveScreens::kSideColumnWidth, 104},
                          UiTheme::panel(), false);
  parts.stuntPanel = &stunt.object();
  parts.stuntText = &ui.label(stunt.object(), "stuntText", "", Anchor::center, {0, 0}, {kInner, 98}, 20,
                              TextAlign::MiddleCenter, UiTheme::gold(), true);
  // Shown by the car spawn in stunt mode only.
  parts.scorePanel->setActive(false);
  parts.stuntPanel->setActive(false);
  // The texts have active flags separate from their panels. To make the score or the stunt
  // visible, both its panel and its text must be switched on, since an active child of an inactive
  // panel still does not show.
  parts.stuntText->object().setActive(false);
  parts.scoreText->object().setActive(false);
}

void DriveUiBuilder::buildToggles(UiBuilder& ui, GameSceneParts& parts) {
  // On the canvas itself, shown in the garage as well: the car spawn reads them, so they
  // must be set before the drive starts; only the level camera acts during the drive.
  SceneObject& column = ui.rect(*parts.canvas, "DriveToggles", Anchor::topLeft, {24, -166}, {276, 4 * kThumb + 3 * 8});
  const Vec2 size{276, kThumb};
  // Offsets are negative because y grows upwards. Row 3 starts 3 * (kThumb + 8) below the top and
  // ends at 4 * kThumb + 24, which is the column's height; a fifth toggle needs that height raised
  // too.
  auto at = [](int row) { return Vec2{0, -static_cast<float>(row) * (kThumb + 8)}; };  // clear of the garage car panel
  parts.autoShiftToggle = &ui.toggle(column, "autoShiftToggle", "AUTO GEARS", Anchor::topLeft, at(0), size, true);
  parts.assistToggle = &ui.toggle(column, "assistToggle", "DRIVING AIDS", Anchor::topLeft, at(1), size, true);
  parts.stuntToggle = &ui.toggle(column, "stuntToggle", "STUNT MODE", Anchor::topLeft, at(2), size, false);
  parts.camToggle = &ui.toggle(column, "camToggle", "LEVEL CAMERA", Anchor::topLeft, at(3), size, false);
}

void DriveUiBuilder::buildActions(UiBuilder& ui, GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  // Between the pause button and the gear buttons: three thumb-high rows fill the height.
  constexpr float kRowGap = 8;
  // The pause button ends 24 + 96 = 120 below the top, so -132 leaves a gap of 12.
  // DriveScreens::kUnderActions is a fixed number that has to stay below this column: adding a row
  // or making one taller means changing it as well, or the stunt stack will overlap the last
  // button.
  SceneObject& column = ui.rect(*parts.hud, "DriveActions", Anchor::topRight, {-24, -132}, {230, 3 * kThumb + 2 * kRowGap});
  const Vec2 size{230, kThumb};
  auto at = [](int row) { return Vec2{0, -static_cast<float>(row) * (kThumb + kRowGap)}; };
  Button& respawn = ui.button(column, "RespawnButt", "RESET CAR", Anchor::topRight, at(0), size, UiTheme::blue(), 26);
  // The target is given as text, so the compiler does not check it. Renaming a bound class or
  // method means changing these strings along with its registration.
  SceneBindings::call(respawn, m, "ChoseCar", "respawn");
  Button& chase = ui.button(column, "ChaseButt", "SEND CHASER", Anchor::topRight, at(1), size, UiTheme::red(), 26);
  SceneBindings::call(chase, m, "VehicleMenu", "SpawnChaseVehicle");
  Button& wrecker = ui.button(column, "ChaseDamageButt", "SEND WRECKER", Anchor::topRight, at(2), size,
                              UiTheme::red(), 24);
  SceneBindings::call(wrecker, m, "VehicleMenu", "SpawnChaseVehicleDamage");
}

void DriveUiBuilder::buildControlPanel(UiBuilder& ui, GameSceneParts& parts) {
  parts.controlPanel = &ui.screen(*parts.hud, "ControlPanel");
  SceneObject& cp = *parts.controlPanel;
  auto& panel = cp.addComponent<ControlPanel>();
  // Steering arrows bottom-left (hidden with tilt steering), pedals bottom-right, all big
  // enough for a thumb; each is held by its own finger, several at once.
  auto pad = [&](const char* name, const char* caption, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                 float font) -> HoldButton& {
    // The panel image serves as both the pad's background and the graphic its HoldButton works on,
    // so each pad is one object holding both components.
    Image& img = ui.panel(cp, name, anchor, pos, size, color);
    auto& hold = img.object().addComponent<HoldButton>();
    hold.targetGraphic = &img;
    hold.pressedColor = Color{0.7f, 0.7f, 0.7f, 1};
    // The steering pads pass an empty caption, and a font size of 0 that is then never used; they
    // get an arrow image as a child instead.
    if (*caption)
      ui.label(img.object(), "Caption", caption, Anchor::center, {0, 0}, size, font, TextAlign::MiddleCenter,
               UiTheme::text(), true);
    return hold;
  };
  HoldButton& left = pad("Settingsbutt8", "", Anchor::bottomLeft, {24, 24}, {140, 140}, UiTheme::panel(), 0);
  // Both pads use the same arrow sprite. Only this child is turned by 180 degrees, so the pad
  // underneath keeps its orientation and its touch area.
  ui.panel(left.object(), "Arrow", Anchor::center, {0, 0}, {68, 68}, UiTheme::text(), false, "arrow")
      .object()
      .setLocalEulerAngles({0, 0, 180});
  HoldButton& right = pad("Settingsbutt9", "", Anchor::bottomLeft, {176, 24}, {140, 140}, UiTheme::panel(), 0);
  ui.panel(right.object(), "Arrow", Anchor::center, {0, 0}, {68, 68}, UiTheme::text(), false, "arrow");
  panel.leftButton = &left;
  panel.rightButton = &right;
  // The pads go into the same settingsButt array as the pause panel's music and steering buttons,
  // each under its own ChoseCar index, so a change of steering can show or hide them through that
  // array.
  parts.settingsButt[ChoseCar::kSteerLeftPad] = &left.object();
  parts.settingsButt[ChoseCar::kSteerRightPad] = &right.object();

  // The pads stand in two columns with gaps of 12. At the right edge GAS covers 24 to 224 from the
  // bottom and BOOST starts at 236; beside it BRAKE covers 24 to 164, H-BRAKE 176 to 252, and the
  // gear button starts at 264. Changing one height means moving everything above it.
  panel.throttleButton = &pad("Throttle", "GAS", Anchor::bottomRight, {-24, 24}, {140, 200}, UiTheme::green(), 32);
  panel.brakeButton = &pad("Brake", "BRAKE", Anchor::bottomRight, {-176, 24}, {140, 140}, UiTheme::red(), 28);
  panel.handbrakeButton =
      &pad("Handbrake", "H-BRAKE", Anchor::bottomRight, {-176, 176}, {140, 76}, UiTheme::grey(), 24);
  panel.boostButton = &pad("Boost", "BOOST", Anchor::bottomRight, {-24, 236}, {140, 76}, UiTheme::blue(), 24);
  // Gear buttons for manual shifting, above the handbrake.
  panel.shiftDownButton = &pad("ShiftDown", "\u2212", Anchor::bottomRight, {-264, 264}, {kThumb, kThumb}, UiTheme::grey(), 36);
  // The top edge of the gear buttons, 264 + kThumb, is what DriveScreens::kGearButtonsTop records
  // as 340. Moving or resizing them without updating that constant makes placeStuntStack misjudge
  // the free room.
  panel.shiftUpButton = &pad("ShiftUp", "+", Anchor::bottomRight, {-176, 264}, {kThumb, kThumb}, UiTheme::grey(), 36);
  // ControlPanel refers to the HoldButton components, while parts takes the objects that own them,
  // so a single pad can be switched off without touching the panel.
  parts.throttle = &panel.throttleButton->object();
  parts.brake = &panel.brakeButton->object();
  parts.handbrake = &panel.handbrakeButton->object();
  parts.boost = &panel.boostButton->object();
  parts.shiftUp = &panel.shiftUpButton->object();
  parts.shiftDown = &panel.shiftDownButton->object();
}

void DriveUiBuilder::buildTrialPanel(UiBuilder& ui, GameSceneParts& parts) {
  // Right of the car, under the banner's level, a row each: at the top centre it covered
  // the car's roof.
  Image& panel = ui.panel(*parts.hud, "TrialPanel", Anchor::topRight,
                          {DriveScreens::kSideColumnRight, DriveScreens::kStuntStackTop},
                          {DriveScreens::kSideColumnWidth, DriveScreens::kTrialPanelHeight}, UiTheme::panel(), false);
  // Two rows of 44 with a margin of 4 above and below give the height of 96. The panel spans 112
  // to 208 from the top, and the stunt stack of a time trial follows 8 lower, at 216.
  SceneObject& p = panel.object();
  ui.label(p, "TimeCaption", "TIME", Anchor::topLeft, {8, -4}, {80, 44}, 18, TextAlign::MiddleLeft, UiTheme::muted(),
           true);
  parts.timetext = &ui.label(p, "timetext", "0", Anchor::topRight, {-8, -4}, {124, 44}, 36, TextAlign::MiddleRight,
                             UiTheme::text(), true);
  ui.label(p, "CheckCaption", "CHECKPOINTS", Anchor::bottomLeft, {8, 4}, {148, 44}, 18, TextAlign::MiddleLeft,
           UiTheme::muted(), true);
  parts.checktext = &ui.label(p, "checktext", "0", Anchor::bottomRight, {-8, 4}, {56, 44}, 36,
                              TextAlign::MiddleRight, UiTheme::gold(), true);
  parts.trialPanel = &p;
  // Has a flag of its own besides the hud's, because a free drive shows the hud but not this
  // panel; StartDrive sets it from the mode.
  p.setActive(false);
}

void DriveUiBuilder::buildPausePanel(UiBuilder& ui, GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  Image& dim = ui.backdrop(*parts.canvas, "PausePanel", UiTheme::dim());
  parts.pausePanel = &dim.object();
  // The banner advert stays drawn over the pause screen across the top centre: the box
  // stands in the middle of the room under it.
  Image& box = ui.panel(dim.object(), "PauseBox", Anchor::center, {0, -AdPanel::kBannerHeight * 0.5f}, {600, 556},
                        UiTheme::panelSolid());
  SceneObject& b = box.object();
  // The title is only decoration, so it is taken out of hit testing and cannot catch a touch.
  ui.label(b, "Title", "PAUSED", Anchor::top, {0, -24}, {560, 64}, 52, TextAlign::MiddleCenter, UiTheme::text(), true)
      .raycastTarget = false;
  const Vec2 wide{440, kThumb};
  Button& resume = ui.button(b, "ResumeButt", "RESUME", Anchor::top, {0, -104}, wide, UiTheme::green(), 32);
  parts.resumeButton = &resume;
  // Restores normal speed and then hides the panel. A press of Escape or P clicks this same
  // button, so the bindings here serve the keys as well.
  SceneBindings::call(resume, m, "ChoseCar", "timescale", 1.0f);
  SceneBindings::call(resume, m, "DriveScreens", "HidePause");
  restartButton(ui, b, "RestartButt", "RESTART", {0, -190}, wide, UiTheme::blue(), m, true);
  restartButton(ui, b, "GarageButt", "BACK TO GARAGE", {0, -276}, wide, UiTheme::grey(), m, false);

  // Two halves make up one wide row: centred at -113 and 113 with a width of 214, they cover -220
  // to -6 and 6 to 220, which is 440 in all with a gap of 12.
  const Vec2 half{214, kThumb};
  // Each setting has two buttons in exactly the same place, one for each state, and only one of
  // them may be active at a time, otherwise they overlap.
  Button& musicOn = ui.button(b, "Settingsbutt2", "MUSIC: ON", Anchor::top, {-113, -370}, half, UiTheme::green(), 26);
  SceneBindings::musicSwitch(musicOn, m, false);
  Button& musicOff = ui.button(b, "Settingsbutt3", "MUSIC: OFF", Anchor::top, {-113, -370}, half, UiTheme::grey(), 26);
  SceneBindings::musicSwitch(musicOff, m, true);
  Button& arrows = ui.button(b, "Settingsbutt6", "STEER: BUTTONS", Anchor::top, {113, -370}, half, UiTheme::blue(), 24);
  SceneBindings::steeringSwitch(arrows, m, true);
  Button& tilt = ui.button(b, "Settingsbutt7", "STEER: TILT", Anchor::top, {113, -370}, half, UiTheme::blue(), 24);
  SceneBindings::steeringSwitch(tilt, m, false);
  parts.settingsButt[ChoseCar::kPauseMusicOn] = &musicOn.object();
  parts.settingsButt[ChoseCar::kPauseMusicOff] = &musicOff.object();
  parts.settingsButt[ChoseCar::kPauseSteerButtons] = &arrows.object();
  parts.settingsButt[ChoseCar::kPauseSteerTilt] = &tilt.object();
  // The panel starts out showing MUSIC: ON and STEER: BUTTONS. The hidden partners stay reachable
  // through settingsButt, so whatever switches one on must switch the other off.
  musicOff.object().setActive(false);
  tilt.object().setActive(false);
  Button& preset = ui.button(b, "PresetButt", "CHANGE STEERING", Anchor::top, {0, -456}, wide, UiTheme::grey(), 28);
  SceneBindings::call(preset, m, "PresetCycler", "NextPreset");
  // Everything in the panel is a child of the backdrop and goes with it. DriveScreens::onUpdate
  // relies on this: with the panel hidden, the resume button is inactive in the hierarchy and the
  // key falls through to the pause button.
  dim.object().setActive(false);
}

void DriveUiBuilder::buildTimeUp(UiBuilder& ui, GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  Image& dim = ui.backdrop(*parts.canvas, "timeupobj", UiTheme::dim());
  parts.timeupobj = &dim.object();
  // Each result column is 260 wide and centred 140 off the middle, so they cover -270 to -10 and
  // 10 to 270. Downwards, the numbers end at 160 + 70 = 230, and the first button follows at 246.
  Image& box = ui.panel(dim.object(), "TimeUpBox", Anchor::center, {0, 0}, {600, 440}, UiTheme::panelSolid());
  SceneObject& b = box.object();
  ui.label(b, "Title", "TIME UP!", Anchor::top, {0, -24}, {560, 80}, 64, TextAlign::MiddleCenter, UiTheme::red(), true)
      .raycastTarget = false;
  ui.label(b, "CountsCaption", "CHECKPOINTS", Anchor::top, {0, -104}, {560, 28}, 24, TextAlign::MiddleCenter,
           UiTheme::muted(), true);
  ui.label(b, "RunCaption", "THIS RUN", Anchor::top, {-140, -132}, {260, 28}, 24, TextAlign::MiddleCenter,
           UiTheme::muted(), true);
  parts.runcheck = &ui.label(b, "runcheck", "0", Anchor::top, {-140, -160}, {260, 70}, 60, TextAlign::MiddleCenter,
                             UiTheme::text(), true);
  ui.label(b, "BestCaption", "BEST RUN", Anchor::top, {140, -132}, {260, 28}, 24, TextAlign::MiddleCenter,
           UiTheme::muted(), true);
  parts.bestcheck = &ui.label(b, "bestcheck", "0", Anchor::top, {140, -160}, {260, 70}, 60, TextAlign::MiddleCenter,
                              UiTheme::gold(), true);
  const Vec2 wide{440, kThumb};
  // Unlike the pause panel there is no way to resume: both buttons restart, one into a new drive
  // and the other into the garage.
  restartButton(ui, b, "TryAgainButt", "TRY AGAIN", {0, -246}, wide, UiTheme::orange(), m, true);
  restartButton(ui, b, "TimeUpGarageButt", "BACK TO GARAGE", {0, -332}, wide, UiTheme::grey(), m, false);
  dim.object().setActive(false);
}

void DriveUiBuilder::buildCover(UiBuilder& ui, GameSceneParts& parts) {
  // Its own canvas on top of everything, so nothing shows through while a restart starts.
  SceneObject& cover = ui.canvas("Blackscreen", 100);
  Image& img = cover.addComponent<Image>();
  img.color = Color::black();
  parts.blackscreen = &cover;
  cover.setActive(false);
}

}  // namespace g51
