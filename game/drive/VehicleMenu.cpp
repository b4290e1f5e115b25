/*
 * Creates the chosen car, caches its parts and fills the HUD from them. SpawnVehicle sets the
 * references, then applyToggles configures the car from three flags that onUpdate copies from the
 * toggles; onUpdate calls applyToggles again when a flag changes, and then fillHud. While there is
 * no live controller the frame update stops after the cool-down, so fillHud can use vp unchecked.
 * Chase cars take their own path through spawnChase, with the current car as their target.
 */
#include "game/drive/VehicleMenu.h"

#include <algorithm>

#include "game/SceneRefs.h"
#include "game/drive/CourseGuard.h"
#include "game/drive/MobileInputGet.h"
#include "game/garage/ChoseCar.h"
#include "game/progress/CarProgress.h"
#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/ContinuousTransmission.h"
#include "platform/arcade/DrivingAssist.h"
#include "platform/arcade/FlipControl.h"
#include "platform/arcade/FollowCamera.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/arcade/SteppedGearbox.h"
#include "platform/arcade/StuntDetector.h"
#include "platform/arcade/VehicleController.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Runtime.h"
#include "platform/math/Format.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace g51 {

namespace {

void setText(Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

void showLabel(Text* label, bool shown) {
  if (label) label->object().setActive(shown);
}

}  // namespace

void VehicleMenu::registerBindings(Bindings& b) {
  b.add<VehicleMenu>("SpawnVehicle", &VehicleMenu::SpawnVehicle);
  b.add<VehicleMenu>("SpawnChaseVehicle", &VehicleMenu::SpawnChaseVehicle);
  b.add<VehicleMenu>("SpawnChaseVehicleDamage", &VehicleMenu::SpawnChaseVehicleDamage);
}

void VehicleMenu::onStart() { scriptme = scene().findComponent<ChoseCar>(); }

Quat VehicleMenu::creationRotation() const { return Quat::lookRotation(spawnRot, ArcadeSettings::worldUp()); }

void VehicleMenu::SpawnVehicle() {
  // "SelectedCar" is limited to the garage's cars, and a scene with fewer templates never
  // has one read past its end: then there is no drive to start.
  size_t index = static_cast<size_t>(CarProgress::selectedCar(runtime().prefs()));
  if (index >= vehicles.size() || !vehicles[index]) return;
  const Scene::Builder& builder = vehicles[index];

  setActiveIfPresent(idlecam, false);
  newVehicle = &scene().instantiate(builder, spawnPoint, creationRotation());
  if (scriptme) {
    scriptme->vehicleforrespawn = newVehicle;
    scriptme->mobiforacc = newVehicle->getComponent<MobileInputGet>();
    // Must come after the two assignments: Loadsave ends in controletype, which sets tilt or
    // button steering on mobiforacc, by now the new car's.
    scriptme->Loadsave();
  }
  if (cam) {
    cam->target = newVehicle;
    cam->initialise();
  }
  vp = newVehicle->getComponent<VehicleController>();
  trans = newVehicle->getComponentInChildren<Transmission>();
  if (auto* stepped = dynamic_cast<SteppedGearbox*>(trans.get())) gearbox = stepped;
  else if (auto* continuous = dynamic_cast<ContinuousTransmission*>(trans.get())) varTrans = continuous;
  auto* stunts = newVehicle->getComponent<StuntDetector>();
  // A detector is taken only from a car that also has a FlipControl, the same pair applyToggles
  // asks for before it sets any flip power.
  if (stunts && newVehicle->getComponent<FlipControl>()) stunter = stunts;
  engine = newVehicle->getComponentInChildren<VehicleEngine>();
  propertySetter = newVehicle->getComponent<SteeringPresetSwitcher>();
  // Comes last because it reads the transmission, controller and engine references set above.
  applyToggles();
}

void VehicleMenu::applyToggles() {
  if (!newVehicle || newVehicle->destroyed()) return;
  if (trans) {
    trans->automaticShifting = autoShift;
    // With manual shifting this clears brakeReverses for either kind of transmission; the
    // continuous branch below then sets it again.
    if (vp) vp->brakeReverses = autoShift;
    if (trans == gearbox) {
      if (!autoShift && gearbox->currentGear() == SteppedGearbox::kNeutral) gearbox->setGear(SteppedGearbox::kFirst);
    } else if (trans == varTrans) {
      // Without automatic shifting a CVT has no reverse gear to pick: the brake must reverse.
      if (!autoShift && vp) vp->brakeReverses = true;
    }
  }
  if (auto* aids = newVehicle->getComponent<DrivingAssist>()) aids->setEnabled(assist);
  auto* flip = newVehicle->getComponent<FlipControl>();
  if (flip && newVehicle->getComponent<StuntDetector>()) {
    // Stunt mode with assist gives flip power (10, 10, -10) and no correction; assist alone gives
    // no flip power and correction (5, 1, 10); without assist both are zero and stopFlip is off.
    flip->flipPower = stuntMode && assist ? kStuntFlipPower : Vec3{};
    flip->rotationCorrection = !stuntMode && assist ? kRotationCorrection : Vec3{};
    flip->stopFlip = assist;
  }
  showLabel(stuntText, stuntMode);
  showLabel(scoreText, stuntMode);
  setActiveIfPresent(scorePanel, stuntMode);
  setActiveIfPresent(stuntPanel, stuntMode && stuntText && !stuntText->text.empty());
  showControls();
}

void VehicleMenu::showControls() {
  const bool boost = engine && engine->maxBoost > 0;
  for (SceneObject* o : boostControls) setActiveIfPresent(o, boost);
  // Comparing trans with gearbox, rather than testing gearbox alone, keeps the shift buttons
  // hidden when gearbox still refers to an earlier car's.
  const bool manual = trans && trans == gearbox && !autoShift;
  for (SceneObject* o : shiftControls) setActiveIfPresent(o, manual);
}

void VehicleMenu::SpawnChaseVehicle() { spawnChase(chaseVehicle); }
void VehicleMenu::SpawnChaseVehicleDamage() { spawnChase(chaseVehicleDamage); }

void VehicleMenu::spawnChase(const Scene::Builder& builder) {
  // Comparing with exactly 0 works because onUpdate clamps the cool-down there. A request during
  // the cool-down is dropped, not queued.
  if (chaseCarSpawnTime != 0 || !builder) return;
  chaseCarSpawnTime = kChaseCoolDown;
  // Not at the spawn point, where it would land on (or in) the player's car: on a free stretch
  // of road behind the car, out of the camera's view, facing the way the car drives.
  Vec3 at = spawnPoint;
  Vec3 heading = spawnRot;
  const bool driving = newVehicle && !newVehicle->destroyed();
  if (driving && guard) {
    if (auto place = guard->roadBehind(*newVehicle, kChaseStartDistance, kChaseFarthestStart, kChaseClearance)) {
      at = place->position;
      heading = place->heading;
    } else {
      heading = newVehicle->forward();
      // With no free stretch of road, the chaser goes straight behind the car. Height is dropped
      // from the direction before normalizing: a forward of (0.6, 0.8, 0) becomes (1, 0, 0), so
      // the chaser starts a full 25 m back, level with the car, instead of above or below it.
      at = newVehicle->position() - Vec3{heading.x, 0, heading.z}.normalized() * kChaseStartDistance;
    }
  }
  SceneObject& chaser = scene().instantiate(builder, at, Quat::lookRotation(heading, ArcadeSettings::worldUp()));
  // Grounding moves an existing object, so it follows the creation. Its result is not used: if it
  // fails, the chaser stays where it was created.
  if (driving && guard) guard->placeOnGround(chaser, at, heading);
  if (auto* driver = chaser.getComponent<ChaseDriver>()) {
    driver->target = newVehicle;
    driver->route = chaseRoute;
  }
}

void VehicleMenu::onUpdate() {
  const bool was[3] = {autoShift, assist, stuntMode};
  if (autoShiftToggle) autoShift = autoShiftToggle->isOn();
  if (assistToggle) assist = assistToggle->isOn();
  if (stuntToggle) stuntMode = stuntToggle->isOn();
  if (camToggle && cam) cam->stayLevel = camToggle->isOn();
  // Counted down ahead of the early return, so the cool-down also runs out when there is no car.
  chaseCarSpawnTime = std::max(0.0f, chaseCarSpawnTime - runtime().time().deltaTime());
  if (!vp || vp->destroyed()) return;
  // A toggle switched during the drive takes effect now, not only at the next spawn.
  if (was[0] != autoShift || was[1] != assist || was[2] != stuntMode) applyToggles();
  fillHud();
}

void VehicleMenu::fillHud() {
  float dt = runtime().time().deltaTime();
  setText(speedText, intText(roundToEven(vp->speed() * kMph)) + " MPH");

  if (trans) {
    if (gearbox) {
      int g = gearbox->currentGear();
      // Forward gears are shown one below their index, so a forward index of 3 reads "Gear: 2".
      setText(gearText, std::string("Gear: ") +
                            (g == SteppedGearbox::kReverse   ? std::string("R")
                             : g == SteppedGearbox::kNeutral ? std::string("N")
                                                             : intText(g - 1)));
    } else if (varTrans) {
      setText(gearText, "Ratio: " + formatNumber(varTrans->currentRatio(), "0.00"));
    }
  }

  if (engine) {
    if (rpmMeter) rpmMeter->setValue(engine->targetPitch());
    // Testing maxBoost first avoids a division by zero on a car without boost, whose meter is left
    // as it was.
    if (engine->maxBoost > 0 && boostMeter) boostMeter->setValue(engine->boostRemaining() / engine->maxBoost);
  }

  if (stuntMode && stunter) {
    const std::string& stunt = stunter->currentStunt();
    if (!stunt.empty()) {
      // Refilled on every frame the stunt lasts, so the two seconds count from its end, not its
      // start.
      stuntEndTime = kStuntShowTime;
      setText(stuntText, stunt);
    } else {
      stuntEndTime = std::max(0.0f, stuntEndTime - dt);
      // The starting value of -1 is clamped to 0 on the first frame without a stunt, which clears
      // the label at once.
      if (stuntEndTime == 0) setText(stuntText, "");
    }
    setText(scoreText, "Score: " + withThousands(roundToEven(stunter->score())));
    // Follows the label's update, so the backing appears and disappears in the same frame as the
    // name.
    setActiveIfPresent(stuntPanel, stuntText && !stuntText->text.empty());
  }

  if (propertySetter) {
    int preset = propertySetter->currentPreset();
    setText(propertySetterText, preset == 0   ? "Normal Steering"
                                : preset == 1 ? "Skid Steering"
                                              : "Crab Steering");
  }
}

}  // namespace g51
