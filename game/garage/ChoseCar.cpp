#include "game/garage/ChoseCar.h"

#include <algorithm>

#include "game/SceneRefs.h"
#include "game/garage/CarPlacer.h"
#include "game/garage/IdleCam.h"
#include "game/garage/SteeringInput.h"
#include "game/progress/CarProgress.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/math/Format.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace g51 {

void ChoseCar::registerBindings(Bindings& b) {
  b.add<ChoseCar>("initcar", &ChoseCar::initcar);
  b.add<ChoseCar>("Chosecarbutt", &ChoseCar::Chosecarbutt);
  b.add<ChoseCar>("Selectcarbutts", &ChoseCar::Selectcarbutts);
  b.add<ChoseCar>("BuyCarButt", &ChoseCar::BuyCarButt);
  b.add<ChoseCar>("Starss", &ChoseCar::Starss);
  b.add<ChoseCar>("Loadsave", &ChoseCar::Loadsave);
  b.add<ChoseCar>("savesound", &ChoseCar::savesound);
  b.add<ChoseCar>("savecntrl", &ChoseCar::savecntrl);
  b.add<ChoseCar>("saveControle", &ChoseCar::saveControle);
  b.add<ChoseCar>("controletype", &ChoseCar::controletype);
  b.add<ChoseCar>("arroworaccel", &ChoseCar::arroworaccel);
  b.add<ChoseCar>("musicinplay", &ChoseCar::musicinplay);
  b.add<ChoseCar>("timescale", &ChoseCar::timescale);
  b.add<ChoseCar>("exit", &ChoseCar::exit);
  b.add<ChoseCar>("openurl", &ChoseCar::openurl);
  b.add<ChoseCar>("respawn", &ChoseCar::respawn);
  // The restart's delayed second half names it, so it is bound though not for buttons.
  b.add<ChoseCar>("checkrestarted", &ChoseCar::checkrestarted);
}

void ChoseCar::onStart() {
  runtime().time().setTargetFrameRate(kTargetFrameRate);
  runtime().time().setIdleFrameRate(kIdleFrameRate);
  initcar();
  mycam = scene().findComponent<IdleCam>();
  Loadsave();
  Starss();
  if (runtime().prefs().read(PrefKeys::Restarted) == 1) {
    setActiveIfPresent(Blackscreen, true);
    invoke("checkrestarted", kRestartDelay);
  }
}

// ---- Garage ---------------------------------------------------------------------------

void ChoseCar::initcar() {
  PrefStore& prefs = runtime().prefs();
  setActiveIfPresent(elementAt(SelectCar, chosencarnum), false);
  chosencarnum = CarProgress::selectedCar(prefs);
  setActiveIfPresent(elementAt(SelectCar, chosencarnum), true);
  setActiveIfPresent(elementAt(SelectedButt, CarProgress::selectedCar(prefs)), true);
  setActiveIfPresent(elementAt(SelectButt, CarProgress::selectedCar(prefs)), false);
  setActiveIfPresent(elementAt(BuyButt, CarProgress::selectedCar(prefs)), false);
  showOwnership();
}

void ChoseCar::showOwnership() {
  PrefStore& prefs = runtime().prefs();
  for (int i = 0; i < CarProgress::kCarCount; ++i) {
    if (i == CarProgress::selectedCar(prefs)) continue;
    bool owned = i <= CarProgress::boughtCar(prefs);
    setActiveIfPresent(elementAt(SelectedButt, i), false);
    setActiveIfPresent(elementAt(SelectButt, i), owned);
    setActiveIfPresent(elementAt(BuyButt, i), !owned);
  }
}

void ChoseCar::Chosecarbutt(int num) {
  setActiveIfPresent(elementAt(SelectCar, chosencarnum), false);
  // Wide sum: a browse step from a script may be any int.
  chosencarnum = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(chosencarnum) + num, 0, CarProgress::kCarCount - 1));
  setActiveIfPresent(elementAt(SelectCar, chosencarnum), true);
  NextCar = elementAt(AllCars, chosencarnum);
  selectcar(NextCar);
}

void ChoseCar::selectcar(SceneObject* thecar) {
  if (!mycam || !thecar) return;
  mycam->changeaxis(thecar);
  mycam->target = thecar;
  mycam->changecar = true;
}

void ChoseCar::Selectcarbutts(int carnt) {
  runtime().prefs().write(PrefKeys::SelectedCar, carnt);
  initcar();
}

void ChoseCar::BuyCarButt(int carnt) {
  PrefStore& prefs = runtime().prefs();
  // Only a car of the garage not yet owned can be bought: any other number (a stray call, a
  // script) would otherwise pay a negative price or hand ownership back down.
  if (carnt < 0 || carnt >= CarProgress::kCarCount || carnt <= CarProgress::boughtCar(prefs)) return;
  int64_t price = CarProgress::price(carnt);
  if (prefs.read(PrefKeys::Stars) < price) return;
  prefs.write(PrefKeys::Stars, CarProgress::saturate(prefs.read(PrefKeys::Stars) - price));
  prefs.write(PrefKeys::BoughtCar, carnt);
  // The wallet label keeps the old count until Starss runs; the buy button's binding decides.
  showOwnership();
}

void ChoseCar::Starss() {
  if (StarsText) StarsText->text = intText(runtime().prefs().read(PrefKeys::Stars));
}

// ---- Settings -------------------------------------------------------------------------

void ChoseCar::Loadsave() {
  PrefStore& prefs = runtime().prefs();
  // Each setting has an "on" and an "off" button on the garage screen and on the pause panel:
  // the button shown is the one that switches to the other state.
  bool musicOff = prefs.read(PrefKeys::Sound) != 0;
  setActiveIfPresent(elementAt(Settingsbutt, kGarageMusicOff), musicOff);
  setActiveIfPresent(elementAt(Settingsbutt, kGarageMusicOn), !musicOff);
  setActiveIfPresent(elementAt(Settingsbutt, kPauseMusicOn), !musicOff);
  setActiveIfPresent(elementAt(Settingsbutt, kPauseMusicOff), musicOff);
  setActiveIfPresent(music, !musicOff);

  bool tilt = prefs.read(PrefKeys::Controle) != 0;
  setActiveIfPresent(elementAt(Settingsbutt, kGarageSteerTilt), tilt);
  setActiveIfPresent(elementAt(Settingsbutt, kGarageSteerButtons), !tilt);
  setActiveIfPresent(elementAt(Settingsbutt, kPauseSteerButtons), !tilt);
  setActiveIfPresent(elementAt(Settingsbutt, kPauseSteerTilt), tilt);
  setActiveIfPresent(elementAt(Settingsbutt, kSteerLeftPad), !tilt);
  setActiveIfPresent(elementAt(Settingsbutt, kSteerRightPad), !tilt);
  controletype(tilt);
}

void ChoseCar::savesound(int cr) { runtime().prefs().write(PrefKeys::Sound, cr); }
void ChoseCar::savecntrl(int cr) { runtime().prefs().write(PrefKeys::Controle, cr); }
void ChoseCar::saveControle(int nn) { runtime().prefs().write(PrefKeys::XControle, nn); }

void ChoseCar::controletype(bool cntr) {
  for (SteeringInput* m : mobinp)
    if (m) m->useAccelerometer = cntr;
  if (mobiforacc) mobiforacc->useAccelerometer = cntr;
}

void ChoseCar::arroworaccel(bool cntr) {
  if (mobiforacc) mobiforacc->useAccelerometer = cntr;
}

void ChoseCar::musicinplay() {
  if (audios) audios->volume = kMusicQuietVolume;
}

void ChoseCar::timescale(float tm) { runtime().time().setTimeScale(tm); }

void ChoseCar::exit() { runtime().app().quit(); }

void ChoseCar::openurl(const std::string& str) { runtime().app().openUrl(str); }

// ---- Respawn and restart --------------------------------------------------------------

void ChoseCar::respawn() {
  // The respawn button belongs to the driving screen; before a spawn there is nothing to move.
  if (!vehicleforrespawn) return;
  if (!vehiclergb) vehiclergb = vehicleforrespawn->getComponent<RigidBody>();
  Vec3 p = vehicleforrespawn->position();
  // The reference height moves only once the car has gone somewhere else along x, so pressing
  // respawn again on the spot does not lift the car a further 4 units each time.
  if (p.x > initvehicle.x + kRespawnReach || p.x < initvehicle.x - kRespawnReach) initvehicle = p;
  // The reference only says where: the car goes onto the surface under that point, upright,
  // wheels just above the ground. A reference height taken on a hilltop would otherwise put
  // the car inside the next hill, and one taken while falling would leave it falling.
  if (!guard_) guard_ = scene().findComponent<CarPlacer>();
  const Vec3 target{p.x, initvehicle.y + kRespawnLift, p.z};
  if (guard_ && guard_->placeOnGround(*vehicleforrespawn, target, vehicleforrespawn->forward())) return;
  if (vehiclergb) {
    // On and straight off again: the body is left without its tumbling motion.
    vehiclergb->setKinematic(true);
    vehiclergb->setKinematic(false);
  }
  vehicleforrespawn->setPosition({p.x, initvehicle.y + kRespawnLift, p.z});
  Vec3 e = vehicleforrespawn->eulerAngles();
  vehicleforrespawn->setEulerAngles({0, e.y, 0});
}

void ChoseCar::checkrestarted() {
  PrefStore& prefs = runtime().prefs();
  if (prefs.read(PrefKeys::Restarted) != 1) return;
  Button* start = elementAt(butts, prefs.read(PrefKeys::XControle) != 0 ? kTimeTrialButt : kFreeDriveButt);
  if (start) start->click();
  prefs.write(PrefKeys::Restarted, 0);
  setActiveIfPresent(Blackscreen, false);
}

}  // namespace g51
