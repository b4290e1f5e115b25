#include "game/garage/IdleCam.h"

#include "game/SceneRefs.h"
#include "game/progress/CarProgress.h"
#include "platform/core/Runtime.h"

namespace g51 {

void IdleCam::registerBindings(Bindings& b) { b.add<IdleCam>("initializecar", &IdleCam::initializecar); }

void IdleCam::onStart() {
  initializecar();
  // The first drift reaches further out along x than the later ones: a wider opening shot.
  drawAround(target, 4.0f);
}

void IdleCam::initializecar() {
  PrefStore& prefs = runtime().prefs();
  target = elementAt(AllCars, CarProgress::selectedCar(prefs));
  setActiveIfPresent(elementAt(AllCars, CarProgress::selectedCar(prefs)), true);
  changeaxis(target);
  if (cams) cams->setPosition(idlevalue);
}

void IdleCam::changeaxis(SceneObject* targ) { drawAround(targ, 2.0f); }

void IdleCam::drawAround(SceneObject* targ, float xSpan) {
  if (!targ) return;
  Random& random = runtime().random();
  Vec3 p = targ->position();
  // One draw per axis, x first: a seeded run places the camera the same way every time.
  idlevalue.x = random.range(p.x, p.x + xSpan);
  idlevalue.y = random.range(p.y + 0.25f, p.y + 1.25f);
  idlevalue.z = random.range(p.z + 3.0f, p.z + 5.0f);
}

void IdleCam::onPhysicsStep() {
  if (!cams) return;
  Vec3 at = cams->position();
  if ((at - idlevalue).lengthSquared() < kArrivedSquared) {
    changeaxis(target);
    speed = kSlowSpeed;
    changecar = false;
    return;
  }
  if (changecar) speed = kSwingSpeed;
  cams->setPosition(Vec3::moveTowards(at, idlevalue, speed * runtime().time().fixedDeltaTime()));
  if (target) cams->lookAt(target->position(), Vec3::up());
}

}  // namespace g51
