/*
 * Runs the game frame by frame and replaces one scene with another. A frame takes a pending load
 * first, then goes through the start pass, fixed physics steps, pointer events, updates, delayed
 * calls and late updates, and only after these flushes removals and commits preferences. Physics,
 * the pointer pass and audio output are optional, and a frame skips those not set.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/PhysicsService.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

// With no store given, preferences live in memory. The unnamed scene with index -1 gives frame()
// something to run before the first load.
Runtime::Runtime(std::unique_ptr<PrefStore> prefs)
    : input_(std::make_unique<Input>()),
      app_(log_),
      prefs_(prefs ? std::move(prefs) : PrefStore::inMemory()),
      scene_(std::make_unique<Scene>(*this, "", -1)) {}

void Runtime::missingService(const char* what) {
  throw std::logic_error(std::string("Runtime: no ") + what +
                         " installed (make the runtime with EngineRuntime)");
}

Runtime::~Runtime() {
  // Components may still touch the services while they are destroyed.
  scene_->unloadAll();
  if (physics_) physics_->onSceneUnload();
  flushPrefs();
}

void Runtime::setPhysics(std::unique_ptr<PhysicsService> physics) {
  physics_ = std::move(physics);
  physicsWorld_ = physics_ ? physics_->world() : nullptr;
}

void Runtime::setAds(std::shared_ptr<AdvertisingSdk> ads) { ads_ = std::move(ads); }

bool Runtime::loadSceneNow(const std::string& name) {
  int index = scenes_.indexOf(name);
  if (index < 0) return false;
  performLoad(index);
  return true;
}

void Runtime::performLoad(int buildIndex) {
  scene_->unloadAll();
  if (physics_) physics_->onSceneUnload();
  if (pointerPass_) pointerPass_->reset();
  // Delayed calls name components of the old scene, so they go with it, including those queued
  // while it unloaded.
  delayed_.clear();
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, scenes_.nameOf(buildIndex), buildIndex);
  // An idle rate belongs to the scene that asked for it: a drive must never rest.
  time_.setIdleFrameRate(0);
  // Loading is a natural pause: checkpoint the store here, never during a drive.
  prefs_->commit();
  prefs_->checkpoint();
  Scene::Batch batch(*scene_);
  // A builder that throws leaves the scene with whatever it had added so far, and the game goes
  // on.
  try {
    scenes_.builder(buildIndex)(*scene_);
  } catch (const std::exception& e) {
    log_.error("Building scene \"" + scene_->name() + "\" failed: " + e.what());
  }
}

void Runtime::frame(float unscaledDt) {
  // Done before `s` is bound below, because a load replaces the scene object.
  if (auto pending = scenes_.takePendingLoad()) performLoad(*pending);
  input_->beginFrame();
  time_.beginFrame(unscaledDt);
  Scene& s = *scene_;
  s.runStartPass();
  while (time_.nextPhysicsStep()) {
    s.runPhysicsStep();
    if (physics_) {
      physics_->step(time_.fixedDeltaTime());
      physics_->dispatchTriggerEvents(s);
    }
  }
  time_.endPhysicsSteps();
  if (pointerPass_) pointerPass_->process(s);
  s.runUpdate();
  runDelayedCalls();
  s.runLateUpdate();
  if (physics_) physics_->afterUpdates();
  s.flushRemovals();
  prefs_->commit();
  if (audioOutput_) audioOutput_->sync();
}

void Runtime::invoke(Component& target, const std::string& op, float delaySeconds, BoundArg arg) {
  if (!(delaySeconds >= 0)) delaySeconds = 0;  // also catches NaN
  // Keeps the id, not a pointer, so a component removed before the call is due is simply not
  // found.
  delayed_.push_back({target.id(), op, std::move(arg), time_.time() + delaySeconds, ++delayedSeq_});
}

void Runtime::runDelayedCalls() {
  if (delayed_.empty()) return;
  double now = time_.time();
  std::vector<DelayedCall> due;
  // Due calls leave the queue before the first one runs, so an operation may call invoke() without
  // disturbing the loop; even with a delay of 0 that call waits for the next frame.
  auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                     [&](const DelayedCall& d) { return d.due > now + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(delayed_.end()));
  delayed_.erase(split, delayed_.end());
  // Calls due at the same time run in the order they were made: at 1.5 s, seq 7 goes before seq 9.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    Component* c = scene_->componentById(d.componentId);
    // An inactive target loses the call for good, as it has already left the queue.
    if (!c || !c->object().activeInHierarchy()) continue;  // removed or inactive meanwhile
    scene_->guarded(*c, d.op.c_str(), [&] {
      if (!bindings_.call(*c, d.op, d.arg))
        log_.warning(std::string("Delayed call: ") + c->className() + " has no operation \"" + d.op + "\"");
    });
  }
}

void Runtime::flushPrefs() { prefs_->flush(); }

void Runtime::setBackground(bool background) {
  if (background_ == background) return;
  background_ = background;
  if (audioOutput_) audioOutput_->setPaused(background);
  if (background) {
    input_->releaseAll();
    flushPrefs();
  }
}

}  // namespace g51
