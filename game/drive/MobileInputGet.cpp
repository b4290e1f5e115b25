/*
 * Looks up its collaborators once at start, then works from two callbacks: the physics step passes
 * on driving input, and a trigger entry banks a star in the store. Without a panel the step does
 * nothing; without a controller it still tracks the tilt reading.
 */
#include "game/drive/MobileInputGet.h"

#include "game/drive/DestroyStars.h"
#include "game/garage/ChoseCar.h"
#include "game/progress/CarProgress.h"
#include "game/progress/PrefKeys.h"
#include "platform/arcade/ControlPanel.h"
#include "platform/arcade/VehicleController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

void MobileInputGet::onStart() {
  vp = object().getComponent<VehicleController>();
  setter = scene().findComponent<ControlPanel>();
  scriptchk = scene().findComponent<ChoseCar>();
}

void MobileInputGet::onPhysicsStep() {
  if (!setter) return;
  Vec3 a = runtime().input().acceleration();
  // Kept up to date in tilt and button mode alike, so switching to tilt starts from the
  // last step's reading instead of a jump.
  accelerationDelta = a - accelerationPrev;
  accelerationPrev = a;
  if (!vp) return;
  vp->setThrottleInput(setter->throttle());
  vp->setBrakeInput(setter->brake());
  vp->setHandbrakeInput(setter->handbrake());
  vp->boost = setter->boostHeld();
  if (useAccelerometer) {
    // With deltaFactor 10, a tilt going from 0.1 to 0.15 in one step gives 0.15 + 0.05 * 10 = 0.65
    // before steerFactor; held there, it gives 0.15 on the next step.
    vp->setSteeringInput(steerFactor * (a.x + accelerationDelta.x * deltaFactor));
    vp->setYawInput(a.x * flipFactor);
    vp->setPitchInput(-(a.z * flipFactor));
  } else {
    vp->setSteeringInput(setter->steering());
  }
}

void MobileInputGet::onTriggerEnter(Collider& other) {
  SceneObject& star = other.object();
  if (!star.compareTag(kStarTag)) return;
  PrefStore& prefs = runtime().prefs();
  if (audios) audios->play();
  // The sum is taken in 64 bits, so adding one to the largest 32-bit count cannot overflow before
  // saturate gets it.
  prefs.write(PrefKeys::Stars, CarProgress::saturate(static_cast<int64_t>(prefs.read(PrefKeys::Stars)) + 1));
  // Has to follow the write, because Starss reads the label's number back from the store.
  if (scriptchk) scriptchk->Starss();
  if (auto* flag = star.getComponent<DestroyStars>()) flag->setnum();
  scene().destroy(star);
}

}  // namespace g51
