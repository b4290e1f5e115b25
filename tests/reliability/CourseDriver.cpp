/*
 * Plays the game unattended through simulated gamepad states and button clicks, and keeps count of
 * what happened. Each frame() first lets act() decide on input, then runs one runtime frame and
 * adds to the figures. act() works in a fixed order: find the scene's objects, deal with an
 * expired trial, get a drive started, then send chase cars and steer. The object pointers are
 * cached per scene, so forgetScene() has to drop them whenever a scene load is pending.
 */
#include "tests/reliability/CourseDriver.h"

#include <algorithm>
#include <cmath>

#include "game/drive/CheckPoints.h"
#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace g51 {

namespace {

// Gives null both for a missing object and for one without a Button; press() accepts that null, so
// callers need not check.
Button* buttonNamed(Scene& s, const char* name) {
  SceneObject* o = s.find(name, true);
  return o ? o->getComponent<Button>() : nullptr;
}

// Asks the object itself whether it is destroyed, so the pointer must still refer to existing
// memory. Cached pointers are therefore cleared around scene loads.
bool live(const SceneObject* o) { return o && !o->destroyed(); }

}  // namespace

// A load can be requested by a click in act() or during the runtime frame, hence a check on both
// sides. The first one drops the pointers before the frame that may replace the scene.
void CourseDriver::frame() {
  act();
  if (rt_.scenes().loadPending()) forgetScene();
  rt_.frame(dt_);
  ++figures_.frames;
  figures_.gameSeconds += dt_ * rt_.time().timeScale();
  if (rt_.scenes().loadPending()) forgetScene();
}

// Adds the run in progress to a copy and leaves the stored totals alone, so it can be called at
// any time: 12 stored and 5 in this run give 17.
CourseDriver::Figures CourseDriver::figures() const {
  Figures f = figures_;
  f.checkpoints += runCheckpoints_;
  f.bestRun = std::max(f.bestRun, runCheckpoints_);
  return f;
}

void CourseDriver::forgetScene() {
  // Has to come before runCheckpoints_ is zeroed, or the run would be lost. A second call during
  // the same load adds nothing, because the run's count is then 0.
  figures_ = figures();
  runCheckpoints_ = 0;
  found_ = false;
  driveStart_ = chase_ = chaseDamage_ = respawn_ = tryAgain_ = nullptr;
  stunt_ = nullptr;
  timeUp_ = nullptr;
  trial_ = nullptr;
  car_ = nullptr;
  sceneFrames_ = 0;
  startPressed_ = tryAgainPressed_ = false;
  chaseSent_ = 0;
  sinceChase_ = 0;
  stopped_ = backingOut_ = onRoof_ = freeDriving_ = 0;
  backOutsHere_ = 0;
}

// Repeats the whole lookup each frame until the start button exists, which marks the game scene.
// The other objects may be missing; their pointers then stay null and are checked where they are
// used.
bool CourseDriver::findScene() {
  if (found_) return true;
  Scene& s = rt_.scene();
  driveStart_ = buttonNamed(s, "butts1");
  chase_ = buttonNamed(s, "ChaseButt");
  chaseDamage_ = buttonNamed(s, "ChaseDamageButt");
  respawn_ = buttonNamed(s, "RespawnButt");
  tryAgain_ = buttonNamed(s, "TryAgainButt");
  SceneObject* toggle = s.find("stuntToggle", true);
  stunt_ = toggle ? toggle->getComponent<Toggle>() : nullptr;
  timeUp_ = s.find("timeupobj", true);
  trial_ = s.findComponent<CheckPoints>(true);
  if (!driveStart_) return false;  // not the game scene (yet)
  found_ = true;
  ++figures_.sceneLoads;
  // Before the drive starts: the car reads the toggles when it is created.
  if (stunt_) stunt_->setIsOn(true);
  return true;
}

void CourseDriver::act() {
  if (rt_.scenes().loadPending() || !findScene()) return;
  ++sceneFrames_;
  // Read before the time-up branch returns, so the final count of an expired run is still taken.
  if (trial_) runCheckpoints_ = trial_->reached();
  if (timeUp_ && timeUp_->activeInHierarchy()) {
    setPad(0, 0, 0);
    // The flag keeps the click to one per scene while the time-up object stays active;
    // forgetScene() clears it for the next run.
    if (!tryAgainPressed_) {
      tryAgainPressed_ = true;
      ++figures_.trialRestarts;
      press(tryAgain_);
    }
    return;
  }
  if (!live(car_)) {
    car_ = rt_.scene().findWithTag("Player");
    if (live(car_)) ++figures_.drives;
  }
  if (!live(car_)) {
    // The last pad state would otherwise stay in force, so it is released while there is no car.
    setPad(0, 0, 0);
    startDrive();
    return;
  }
  sendChaseCars();
  drive(*car_);
}

void CourseDriver::startDrive() {
  // A restart starts the drive by itself a second after the scene starts; the toggles need a
  // frame to be read before any start.
  if (startPressed_ || sceneFrames_ < 3 || rt_.prefs().read("Restarted") == 1) return;
  startPressed_ = true;
  press(driveStart_);
}

// Runs only with a live car, so the interval does not advance in between. Presses alternate,
// starting with chase_ for the even counts.
void CourseDriver::sendChaseCars() {
  sinceChase_ += dt_;
  if (chaseSent_ >= kChaseCars || sinceChase_ < kChaseInterval) return;
  sinceChase_ = 0;
  // Compared with the count right after the click: a press adds to the figure only if a new
  // ChaseDriver exists by then, though it uses up one of the kChaseCars attempts either way.
  size_t before = rt_.scene().findComponents<ChaseDriver>(true).size();
  press(chaseSent_ % 2 == 0 ? chase_ : chaseDamage_);
  if (rt_.scene().findComponents<ChaseDriver>(true).size() > before) ++figures_.chaseCars;
  ++chaseSent_;
}

void CourseDriver::drive(SceneObject& car) {
  auto* vc = car.getComponent<VehicleController>();
  if (!vc) return;
  figures_.metres += vc->speed() * dt_ * rt_.time().timeScale();
  // Called before the backing-out check, so a manoeuvre it starts takes effect in the same frame.
  recover(car, *vc);
  if (backingOut_ > 0) {
    backingOut_ -= dt_;
    setPad(0, 1, backOutSteer_);
    return;
  }
  steerToward(car, *vc);
}

void CourseDriver::steerToward(SceneObject& car, VehicleController& vc) {
  if (!trial_ || trial_->obecjts.empty()) {
    setPad(0.5f, 0, 0);
    return;
  }
  size_t count = trial_->obecjts.size();
  // Turns an index outside the list into null, so a finished or unset gate leaves the car coasting
  // instead of reading past the end.
  auto gate = [&](int i) -> SceneObject* {
    return i >= 0 && static_cast<size_t>(i) < count ? trial_->obecjts[static_cast<size_t>(i)] : nullptr;
  };
  SceneObject* target = gate(trial_->current());
  if (!target) return setPad(0, 0, 0);
  Vec3 local = car.inverseTransformPoint(target->position());
  // Close to the gate the next one sets the line, so the car does not swerve at each post.
  if (std::hypot(local.x, local.z) < 12) {
    if (SceneObject* after = gate(CheckPoints::next(trial_->current(), count)))
      local = car.inverseTransformPoint(after->position());
  }
  float angle = std::atan2(local.x, local.z);  // rad, positive to the right
  // Full lock from 0.6 rad, in proportion below that: a gate 0.3 rad to the right gives 0.5.
  float steer = clampf(angle / 0.6f, -1, 1);
  // Reaches 1 at about 45 degrees, where the wanted speed has dropped all the way to kCornerSpeed;
  // at half that angle it lies midway between the two speeds.
  float aside = std::min(std::fabs(angle) / 0.785f, 1.0f);
  float wanted = kCruiseSpeed + (kCornerSpeed - kCruiseSpeed) * aside;
  float forward = vc.forwardSpeed();
  // Full throttle at 4 or more below the wanted speed, none at or above it. Braking starts 3 above
  // it and is full at 8 above, so the car coasts in between. Below a forward speed of 5 the brake
  // stays off, as drive() uses the same trigger to back out.
  float throttle = clamp01((wanted - forward) / 4);
  float brake = forward > 5 ? clamp01((forward - wanted - 3) / 5) : 0;
  setPad(throttle, brake, steer);
}

void CourseDriver::recover(SceneObject& car, VehicleController& vc) {
  // An up vector below 0.2 means a tilt of more than about 78 degrees, so lying on its side counts
  // too. Any upright frame restarts the timer.
  if (car.up().y < 0.2f) onRoof_ += dt_;
  else onRoof_ = 0;
  // Slow frames while backing out are not counted as being stuck. They take the other branch,
  // which clears stopped_ and adds to freeDriving_.
  bool wantsToMove = backingOut_ <= 0;
  if (wantsToMove && vc.speed() < kStuckSpeed) {
    stopped_ += dt_;
    freeDriving_ = 0;
  } else {
    stopped_ = 0;
    freeDriving_ += dt_;
    if (freeDriving_ > 5) backOutsHere_ = 0;
  }
  // Tested before the back-out case, since both can hold at once: after enough failed attempts in
  // one place the respawn must win.
  if (onRoof_ > kRoofTime || (stopped_ > kStuckTime && backOutsHere_ >= kBackOutsBeforeRespawn)) {
    press(respawn_);
    ++figures_.respawns;
    onRoof_ = stopped_ = backingOut_ = 0;
    backOutsHere_ = 0;
  } else if (stopped_ > kStuckTime) {
    backingOut_ = kBackOutTime;
    // Back out turning the other way from the last steering, so the next try takes another line.
    backOutSteer_ = vc.steeringInput() > 0 ? -1.0f : 1.0f;
    stopped_ = 0;
    ++backOutsHere_;
    ++figures_.backOuts;
  }
}

// Replaces the whole pad state, so whatever a call does not set is released.
void CourseDriver::setPad(float throttle, float brake, float steer) {
  GamepadState pad;
  pad.connected = true;
  pad.axes[GamepadState::RightTrigger] = throttle;
  pad.axes[GamepadState::LeftTrigger] = brake;
  // The panel ignores the stick's first 15 % and stretches the rest; undo that for the input meant.
  constexpr float kDead = 0.15f;
  // For a steer of 0.5 the stick goes to 0.15 + 0.85 * 0.5 = 0.575, which the panel turns back
  // into 0.5. Zero is kept apart, as the formula would put the stick at 0.15.
  pad.axes[GamepadState::LeftX] = steer == 0 ? 0 : std::copysign(kDead + (1 - kDead) * std::fabs(steer), steer);
  rt_.input().setGamepad(pad);
}

void CourseDriver::press(Button* b) {
  if (b && !b->destroyed()) b->click();
}

std::string CourseDriver::summary() const {
  // Goes through figures() so that the run in progress is counted as well.
  Figures f = figures();
  auto n = [](double v) { return std::to_string(std::llround(v)); };
  return "game seconds " + n(f.gameSeconds) + ", frames " + n(f.frames) + ", scene loads " + n(f.sceneLoads) +
         ", drives " + n(f.drives) + ", trial restarts " + n(f.trialRestarts) + ", chase cars " + n(f.chaseCars) +
         ", checkpoints " + n(f.checkpoints) + ", best run " + n(f.bestRun) + ", respawns " + n(f.respawns) +
         ", back-outs " + n(f.backOuts) + ", metres " + n(f.metres);
}

}  // namespace g51
