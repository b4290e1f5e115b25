/*
 * Adds controller components to scene objects that already exist and copies the pointers held in
 * GameSceneParts into their fields; no scene object is created here. Most controllers go on
 * parts.manager, while the showcase camera, the left-stars label and the checkpoint trial carry
 * theirs on their own objects. drive() has to run before guard(), because guard() looks up the
 * VehicleMenu on the manager and gives it the guard and the chasers' route only if it finds one.
 * The builders must have filled parts beforehand, since most of its pointers are dereferenced
 * without a check.
 */
#include "app/scenes/GameWiring.h"

#include "app/scenes/GameSceneParts.h"
#include "platform/ui/Toggle.h"
#include "game/ads/Admob.h"
#include "app/scenes/GameCars.h"
#include "platform/arcade/ChaseRoute.h"
#include "app/scenes/PresetCycler.h"
#include <algorithm>

#include "app/scenes/CarCatalog.h"
#include "app/scenes/Course.h"
#include "game/drive/CheckPoints.h"
#include "game/drive/CourseGuard.h"
#include "game/drive/DriveTogglePrefs.h"
#include "game/drive/VehicleMenu.h"
#include "game/drive/StarsLeft.h"
#include "game/drive/points.h"
#include "game/garage/ChoseCar.h"
#include "game/garage/GarageFeedback.h"
#include "app/scenes/UiBuilder.h"
#include "platform/ui/Image.h"
#include "game/garage/IdleCam.h"
#include "game/garage/PerformanceStats.h"
#include "platform/arcade/FollowCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace g51 {

// Needs manager, music, idleCam and leftStarsText set. A missing buy button is tolerated and
// leaves null entries in the feedback lists.
void GameWiring::garage(GameSceneParts& parts) {
  SceneObject& m = *parts.manager;
  auto& garage = m.addComponent<ChoseCar>();
  // The per-car lists are all copied in car index order, so one index picks a car's model, panel
  // and buttons alike.
  garage.AllCars.assign(parts.allCars.begin(), parts.allCars.end());
  garage.SelectCar.assign(parts.selectCar.begin(), parts.selectCar.end());
  garage.SelectButt.assign(parts.selectButt.begin(), parts.selectButt.end());
  garage.SelectedButt.assign(parts.selectedButt.begin(), parts.selectedButt.end());
  garage.BuyButt.assign(parts.buyButt.begin(), parts.buyButt.end());
  garage.Settingsbutt.assign(parts.settingsButt.begin(), parts.settingsButt.end());
  garage.music = parts.music;
  garage.StarsText = parts.starsText;
  garage.butts.assign(parts.butts.begin(), parts.butts.end());
  garage.Blackscreen = parts.blackscreen;
  garage.audios = parts.music->getComponent<AudioSource>();
  m.addComponent<PerformanceStats>();
  auto& feedback = m.addComponent<GarageFeedback>();
  feedback.carNames.assign(parts.carNames.begin(), parts.carNames.end());
  // Each pass appends exactly one entry to each of the four lists, null where the button, its
  // image or its caption is absent. Skipping an entry instead would shift later cars, and a list
  // position would no longer equal the car index.
  for (int i = 0; i < 4; ++i) {
    feedback.priceLabels.emplace_back(parts.priceLabels[i]);
    feedback.messages.emplace_back(parts.buyNotes[i]);
    SceneObject* buy = parts.buyButt[i];
    feedback.buyFaces.emplace_back(buy ? buy->getComponent<Image>() : nullptr);
    SceneObject* caption = buy ? buy->findChild("Caption") : nullptr;
    feedback.buyCaptions.emplace_back(caption ? caption->getComponent<Text>() : nullptr);
  }
  for (Text* hint : parts.driveHints) feedback.driveHints.emplace_back(hint);
  // The same gold the garage screen gives the buy button when it is built, so the feedback's
  // normal colour matches the initial one.
  feedback.buyColor = UiTheme::gold();
  feedback.buyTextColor = UiTheme::text();
  feedback.shortColor = UiTheme::grey();
  feedback.shortTextColor = UiTheme::muted();
  m.addComponent<Admob>();

  auto& cam = parts.idleCam->addComponent<IdleCam>();
  cam.cams = parts.idleCam;
  cam.speed = kFirstDriftSpeed;
  // Same order as the garage controller's AllCars, so a car index means the same car in both.
  cam.AllCars.assign(parts.allCars.begin(), parts.allCars.end());

  parts.leftStarsText->object().addComponent<StarsLeft>().mytext = parts.leftStarsText;
}

// Needs trialObject set and no null entry in checkpoints, as each gate is dereferenced below.
void GameWiring::trial(GameSceneParts& parts) {
  SceneObject& t = *parts.trialObject;
  auto& sound = t.addComponent<AudioSource>();
  sound.clip = "checkpoint";
  auto& trial = t.addComponent<CheckPoints>();
  // Copied in course order; the order of this list is the order of the gates.
  trial.obecjts = parts.checkpoints;
  trial.timein = kTrialSeconds;
  trial.timetext = parts.timetext;
  trial.checktext = parts.checktext;
  trial.bestcheck = parts.bestcheck;
  trial.runcheck = parts.runcheck;
  trial.hud = parts.hud;
  trial.settings = parts.settings;
  trial.timeupobj = parts.timeupobj;
  trial.audio = &sound;
  // Gives each gate's points component a link back to this trial. A gate without that component
  // stays in the trial's list but gets no link.
  for (SceneObject* gate : parts.checkpoints)
    if (auto* p = gate->getComponent<points>()) p->scriptchk = &trial;
}

}  // namespace g51

namespace g51 {

// Needs cars, driveCamera, rpmMeter and boostMeter set as well as the manager. The menu's guard
// and chaseRoute are not set here; guard() fills them later.
void GameWiring::drive(GameSceneParts& parts, const Vec3& spawnPoint, const Vec3& spawnDirection) {
  auto& menu = parts.manager->addComponent<VehicleMenu>();
  menu.cam = parts.driveCamera->getComponent<FollowCamera>();
  menu.spawnPoint = spawnPoint;
  menu.spawnRot = spawnDirection;
  const CarCatalog& cars = *parts.cars;
  menu.vehicles = GameCars::drivable(cars);
  menu.chaseVehicle = GameCars::chase(cars);
  menu.idlecam = parts.idleCam;
  menu.chaseVehicleDamage = GameCars::chaseDamage(cars);
  menu.autoShiftToggle = parts.autoShiftToggle;
  menu.assistToggle = parts.assistToggle;
  menu.stuntToggle = parts.stuntToggle;
  menu.speedText = parts.speedText;
  menu.gearText = parts.gearText;
  // The engine meter shows the engine's pitch: 0.5 at idle up to 2 at the limiter.
  parts.rpmMeter->setRange(0, 2);
  menu.rpmMeter = parts.rpmMeter;
  menu.boostMeter = parts.boostMeter;
  menu.propertySetterText = parts.propertySetterText;
  menu.stuntText = parts.stuntText;
  menu.scoreText = parts.scoreText;
  menu.camToggle = parts.camToggle;
  // The boost meter is held as a Slider, so its object is fetched to group it with the button and
  // the caption.
  menu.boostControls = {parts.boost, parts.boostCaption, &parts.boostMeter->object()};
  menu.shiftControls = {parts.shiftUp, parts.shiftDown};
  menu.stuntPanel = parts.stuntPanel;
  menu.scorePanel = parts.scorePanel;
  // Receives the same four toggles as the menu, so both components work on the same switches. A
  // toggle replaced in one must be replaced in the other.
  auto& kept = parts.manager->addComponent<DriveTogglePrefs>();
  kept.autoShiftToggle = parts.autoShiftToggle;
  kept.assistToggle = parts.assistToggle;
  kept.stuntToggle = parts.stuntToggle;
  kept.camToggle = parts.camToggle;
  parts.manager->addComponent<PresetCycler>().menu = &menu;
}

// Run after drive(): without a VehicleMenu on the manager the guard is still set up, but no menu
// learns of it and no chase route is made.
void GameWiring::guard(GameSceneParts& parts, const Course& course) {
  auto& guard = parts.manager->addComponent<CourseGuard>();
  guard.roadPoints = course.road.points;
  guard.fence = course.bounds.fence;
  // Fewer than three points enclose no area.
  if (guard.fence.size() < 3) {
    // Without a fence the terrain's own edge is the bound.
    const CourseTerrain& t = course.terrain;
    // The four corners in order around the edge, as x and z pairs. With an origin of (-100, -50),
    // sizeX() 200 and sizeZ() 100 they are (-100, -50), (100, -50), (100, 50) and (-100, 50).
    // Swapping two neighbours would make the outline cross itself.
    guard.fence = {{t.originX, t.originZ}, {t.originX + t.sizeX(), t.originZ},
                   {t.originX + t.sizeX(), t.originZ + t.sizeZ()}, {t.originX, t.originZ + t.sizeZ()}};
  }
  guard.lowestGround = course.lowestGround();
  // For an empty range max_element returns the end iterator, which must not be dereferenced, so a
  // course without heights gets 0.
  guard.highestGround = course.terrain.heights.empty()
                            ? 0
                            : *std::max_element(course.terrain.heights.begin(), course.terrain.heights.end());
  if (auto* menu = parts.manager->getComponent<VehicleMenu>()) {
    menu->guard = &guard;
    // Chasers keep to the road while far and take its ramps no faster than a player does.
    auto route = std::make_shared<ChaseRoute>(course.road.points);
    // All ramps are entered before the menu receives the route, each with the same speed.
    for (const CourseRamp& ramp : course.ramps) route->slowAt(ramp.position, VehicleMenu::kChaseRampSpeed);
    menu->chaseRoute = route;
  }
}

}  // namespace g51
