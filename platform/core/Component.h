#pragma once
// A behaviour attached to a scene object. The engine calls the hooks below; see
// Runtime.h for the order within a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/BoundArg.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject;
class Scene;
class Runtime;
class Collider;

/// What a pointer hook receives.
struct PointerEvent {
  int button = 0;             ///< 0 primary, 1 secondary, 2 middle
  int pointerId = -1;         ///< -1 the mouse, 0.. touch fingers
  Vec2 position;              ///< canvas units, origin bottom-left
  SceneObject* hit = nullptr; ///< the graphic the pointer is over (may be a child of the handler)
};

/// Bits of Component::pointerEvents(): which pointer hooks a component handles. An event
/// bubbles from the hit graphic to the nearest object with a component that handles it.
namespace PointerMask {
constexpr unsigned Enter = 1, Leave = 2, Press = 4, Release = 8, Click = 16, Drag = 32;
constexpr unsigned All = 63;
}  // namespace PointerMask

class Component {
 public:
  Component() = default;
  /// Copies settings only; the copy belongs to no object until attached (object cloning).
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() { HandleTable::release(handle_); }

  /// The class name the bindings and scripts use ("ChoseCar").
  virtual const char* className() const = 0;

  SceneObject& object() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }
  Scene& scene() const;
  Runtime& runtime() const;
  uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  /// Enabling or disabling runs onEnable/onDisable when the object is active.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }
  /// What a Ref to this component holds; stale once the component is freed.
  HandleSlot handleSlot() const { return handle_; }

  /// Calls the bound operation `op` of this component after `delaySeconds` of game time.
  /// The call is dropped if the component is removed meanwhile.
  void invoke(const std::string& op, float delaySeconds, BoundArg arg = {});

  virtual unsigned pointerEvents() const { return 0; }
  /// False for pure data components (layout, graphics, meshes) that never use onPhysicsStep,
  /// onUpdate or onLateUpdate: the frame passes then skip them, which matters in UI-heavy
  /// scenes with over a thousand of them. Read once, when the component is attached.
  virtual bool wantsFrameHooks() const { return true; }
  /// Which of the three frame hooks a class uses, for a class that uses only some: the
  /// other passes step over it without a call. A class that overrides a hook must name it
  /// here (a subclass too); the default names all three. Read once, when attached. A hook
  /// named but not overridden costs one call: the empty default takes the component off that
  /// pass for good (so an override must not call Component's own).
  enum FrameHook : unsigned { kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
  static constexpr int kFrameHookCount = 3;
  virtual unsigned frameHooks() const { return kAllFrameHooks; }
  /// A copy for object cloning, or nullptr when this class cannot be cloned. References to
  /// other objects are copied as they are.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  // Hooks. Public so tests can drive a component directly; the engine guards every call.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() { frameHooks_ &= static_cast<unsigned char>(~kPhysicsStepHook); }
  virtual void onUpdate() { frameHooks_ &= static_cast<unsigned char>(~kUpdateHook); }
  virtual void onLateUpdate() { frameHooks_ &= static_cast<unsigned char>(~kLateUpdateHook); }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerLeave(const PointerEvent&) {}
  virtual void onPointerPress(const PointerEvent&) {}
  virtual void onPointerRelease(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  uint64_t id_ = 0;
  HandleSlot handle_ = HandleTable::acquire();
  size_t sceneIndex_ = 0;   ///< position in the scene's component list
  size_t hookIndex_[kFrameHookCount] = {};  ///< position in each frame-hook list it is on
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  ///< onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  unsigned char frameHooks_ = 0;  ///< frameHooks() as read when attached, less those found empty
};

}  // namespace g51
