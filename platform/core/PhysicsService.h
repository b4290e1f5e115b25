#pragma once
// The seam between the frame loop and the physics world, so the core does not depend on
// the physics library. The physics world implements it and the Runtime steps it.

namespace g51 {

class Scene;
class PhysicsWorld;

class PhysicsService {
 public:
  virtual ~PhysicsService() = default;
  /// Advances the world by one fixed step of `seconds`; collects trigger entries.
  virtual void step(float seconds) = 0;
  /// Delivers the trigger entries collected during the last step to the components of
  /// both objects (through Scene::guarded).
  virtual void dispatchTriggerEvents(Scene& scene) = 0;
  /// The frame's updates and late updates are done: whatever game code moved this frame
  /// is where it will be drawn, so the world catches up with it here.
  virtual void afterUpdates() {}
  /// The scene is about to unload: drop everything that belongs to it.
  virtual void onSceneUnload() {}
  /// The physics world behind this service, for components that use its own API (bodies,
  /// rays); null for a stand-in. The Runtime asks once, when the service is set.
  virtual PhysicsWorld* world() { return nullptr; }
};

}  // namespace g51
