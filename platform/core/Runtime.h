#pragma once
// The Runtime owns every engine service and runs the frame loop. There are no globals:
// a component reaches the services through its scene (component.runtime()).
//
// One frame, Runtime::frame(unscaledDt), in this order:
//   1. pending scene load (the old scene is destroyed, the new one built; store checkpoint)
//   2. input snapshot (queued events applied)
//   3. time advances (scaled by the time scale)
//   4. start pass: onStart for every created, enabled component that has not started
//   5. physics steps at the fixed step on game time; each step: onPhysicsStep of every
//      component, the world step, then trigger-enter dispatch
//   6. UI event pass (pointer enter/leave/press/release/click/drag)
//   7. frame update: onUpdate
//   8. delayed calls that are due (in due order)
//   9. late update: onLateUpdate, then static colliders whose objects moved follow them
//  10. deferred removals
//  11. end of frame: the preference store commits this frame's writes, audio is synced
// Rendering is the front end's, after frame() returns. Objects and components are visited
// in creation order in every pass.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/AudioOutput.h"
#include "platform/core/Bindings.h"
#include "platform/core/Log.h"
#include "platform/core/PointerEventPass.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace g51 {

// Held by pointer and only declared here, so that a change to one of these services rebuilds
// its users, not everything that reaches a runtime. Include the service's header to use it.
class AdvertisingSdk;
class AudioMixer;
class EventSystem;
class Input;
class PhysicsService;
class PhysicsWorld;
class PrefStore;

/// The window (or the headless screen) and the UI canvas laid over it. The game is drawn
/// in a landscape viewport: the whole window from 4:3 to as wide as it gets; a window
/// narrower than 4:3 (a portrait desktop window) gets a 16:9 band across its middle, bars
/// above and below, so the landscape layout never squeezes. The canvas is a 1280x720
/// reference layout scaled to match the viewport's height, or its width where the viewport
/// is narrower than 16:9: a 4:3 tablet gets a 1280x960 canvas, the phone layout with more
/// room in the middle, instead of a 960-unit-wide one on which the corner panels reach
/// under the banner advert across the top centre.
struct Screen {
  int widthPx = 1280, heightPx = 720;
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;  ///< width / height, before bars
  static constexpr float kLetterboxAspect = 16.0f / 9.0f;

  struct Viewport {
    int x = 0, y = 0;            ///< pixels from the window's bottom-left corner (as GL counts)
    int width = 1, height = 1;   ///< pixels
    bool letterboxed = false;    ///< bars above and below
  };
  Viewport viewport() const {
    Viewport v;
    v.width = widthPx > 0 ? widthPx : 1;
    v.height = heightPx > 0 ? heightPx : 1;
    if (static_cast<float>(v.width) < static_cast<float>(v.height) * kNarrowestAspect) {
      const int band = static_cast<int>(static_cast<float>(v.width) / kLetterboxAspect + 0.5f);
      v.y = (v.height - band) / 2;
      v.height = band > 0 ? band : 1;
      v.letterboxed = true;
    }
    return v;
  }
  float canvasScale() const {
    const Viewport v = viewport();
    return std::min(static_cast<float>(v.height) / kReferenceHeight, static_cast<float>(v.width) / kReferenceWidth);
  }
  Vec2 canvasSize() const {
    const Viewport v = viewport();
    const float scale = canvasScale();
    return {static_cast<float>(v.width) / scale, static_cast<float>(v.height) / scale};
  }
  /// Window pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
  Vec2 pixelsToCanvas(float x, float y) const {
    const Viewport v = viewport();
    const float fromBottom = static_cast<float>(heightPx) - y - static_cast<float>(v.y);
    return {(x - static_cast<float>(v.x)) / canvasScale(), fromBottom / canvasScale()};
  }
  Vec2 canvasToPixels(Vec2 c) const {
    const Viewport v = viewport();
    return {c.x * canvasScale() + static_cast<float>(v.x),
            static_cast<float>(heightPx) - static_cast<float>(v.y) - c.y * canvasScale()};
  }
};

/// A runtime is made by the layer that supplies the services core does not define, the audio
/// mixer and the UI event system: EngineRuntime (platform/runtime/EngineRuntime.h) is the one
/// the game, the kit, the tests and the benches use. Core drives those two through the frame
/// interfaces AudioOutput and PointerEventPass and hands them out with their own types.
class Runtime {
 public:
  virtual ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time& time() { return time_; }
  Input& input() { return *input_; }
  PrefStore& prefs() { return *prefs_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Bindings& bindings() { return bindings_; }
  SceneManager& scenes() { return scenes_; }
  Application& app() { return app_; }
  AudioMixer& audio() {
    if (!audio_) missingService("audio mixer");
    return *audio_;
  }
  EventSystem& events() {
    if (!events_) missingService("UI event system");
    return *events_;
  }
  Screen& screen() { return screen_; }

  PhysicsService* physics() { return physics_.get(); }
  /// The physics world with its own type, or null when the physics is a stand-in (or none):
  /// kept beside the service, so the components that reach it every step pay no cast.
  PhysicsWorld* physicsWorld() const { return physicsWorld_; }
  void setPhysics(std::unique_ptr<PhysicsService> physics);

  /// The advertising network (installAds, platform/ads/AdsSetup.h), or null when none is
  /// installed: the game's advert placements then show nothing. Shared, since a test keeps
  /// its own handle on the network it installs.
  AdvertisingSdk* ads() const { return ads_.get(); }
  void setAds(std::shared_ptr<AdvertisingSdk> ads);

  /// The active scene. Before the first load it is an empty scene named "".
  Scene& scene() { return *scene_; }
  const std::string& activeSceneName() const { return scene_->name(); }
  int activeSceneBuildIndex() const { return scene_->buildIndex(); }
  /// Loads a scene right now (start-up); during play use scenes().load(), which defers.
  bool loadSceneNow(const std::string& name);
  void reloadScene() { scenes_.load(scene_->buildIndex()); }

  /// Runs one frame (see the order at the top of this file).
  void frame(float unscaledDt);

  /// Schedules `op` on `target` after `delaySeconds` of game time.
  void invoke(Component& target, const std::string& op, float delaySeconds, BoundArg arg = {});
  size_t pendingDelayedCalls() const { return delayed_.size(); }

  /// Commits and checkpoints the store (quit, background).
  void flushPrefs();
  /// Going to the background: audio paused, input released, store flushed.
  void setBackground(bool background);
  bool inBackground() const { return background_; }

 protected:
  /// `prefs` null gives an in-memory store. The mixer and the event system follow from the
  /// derived constructor (the event system needs the runtime it serves).
  explicit Runtime(std::unique_ptr<PrefStore> prefs);
  /// Templates so that the conversion to the frame interface is made where `Mixer` and
  /// `Events` are complete: core never includes them.
  template <class Mixer>
  void installAudio(std::unique_ptr<Mixer> mixer) {
    audio_ = mixer.get();
    audioOutput_ = std::move(mixer);
  }
  template <class Events>
  void installEvents(std::unique_ptr<Events> events) {
    events_ = events.get();
    pointerPass_ = std::move(events);
  }

 private:
  [[noreturn]] static void missingService(const char* what);
  void performLoad(int buildIndex);
  void runDelayedCalls();

  struct DelayedCall {
    uint64_t componentId;
    std::string op;
    BoundArg arg;
    double due;
    uint64_t seq;
  };

  Log log_;
  Time time_;
  std::unique_ptr<Input> input_;
  Random random_;
  Bindings bindings_;
  SceneManager scenes_;
  Application app_;
  Screen screen_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AudioOutput> audioOutput_;
  AudioMixer* audio_ = nullptr;  ///< audioOutput_ with its own type
  std::unique_ptr<PhysicsService> physics_;
  PhysicsWorld* physicsWorld_ = nullptr;
  std::shared_ptr<AdvertisingSdk> ads_;
  std::unique_ptr<PointerEventPass> pointerPass_;
  EventSystem* events_ = nullptr;  ///< pointerPass_ with its own type
  std::unique_ptr<Scene> scene_;
  std::vector<DelayedCall> delayed_;
  uint64_t delayedSeq_ = 0;
  bool background_ = false;
};

}  // namespace g51
