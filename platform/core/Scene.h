#pragma once
// One loaded scene: owns its objects and components and runs their hooks in creation order.
// Removing an object or a component costs the same whatever the scene's size: each knows its
// place in the scene's lists, and what is removed is freed at the end of the frame.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneObject.h"

namespace g51 {

class Scene {
 public:
  using Builder = std::function<SceneObject&(Scene&)>;

  Scene(Runtime& runtime, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return *runtime_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  /// Creates an empty, active object (under `parent` if given).
  SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);

  /// While a batch is open, creation and enable hooks wait; closing the outermost batch runs
  /// them in creation order. Builders wire references between objects inside one batch so no
  /// hook sees a half-built scene.
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  /// Holds a batch open for its lifetime, so an exception passing through a builder cannot
  /// leave the scene with its hooks held back for good.
  class Batch {
   public:
    explicit Batch(Scene& scene) : scene_(scene) { scene_.beginBatch(); }
    ~Batch() { scene_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Scene& scene_;
  };

  /// Builds an instance of a template with `builder` (in one batch) and places its root.
  SceneObject& instantiate(const Builder& builder, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  /// Copies `original` with its children and every cloneable component's settings.
  SceneObject& clone(const SceneObject& original, SceneObject* parent);

  /// Removal at the end of the frame (the object and its children).
  void destroy(SceneObject& object);
  /// Removal right now: disable and destroy hooks run before this returns.
  void destroyImmediate(SceneObject& object);
  void destroyComponent(Component& component, bool immediate = false);

  // Lookup. "Active" means active in hierarchy; creation order decides "first".
  SceneObject* find(const std::string& name, bool includeInactive = false) const;
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (auto* c : components_)
      if (c && !c->destroyed_ && (includeInactive || c->owner_->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* c : components_)
      if (c && !c->destroyed_ && (includeInactive || c->owner_->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// First active, enabled component with this class name (scripts: "call CLASS.OP").
  Component* findComponentByClass(const std::string& className) const;
  Component* componentById(uint64_t id) const;
  SceneObject* objectById(uint64_t id) const;

  /// Grows whenever the tree's shape or any activity changes: an object made, removed,
  /// re-parented, re-ordered, re-tagged or switched on or off, a component added, removed,
  /// enabled or disabled. Caches of the tree (the UI draw order) compare it to know they are current.
  uint64_t structureVersion() const { return structureVersion_; }
  void touchStructure() { ++structureVersion_; }

  /// Live objects in creation order (roots and children alike).
  const std::vector<SceneObject*>& objects() const;
  std::vector<SceneObject*> roots() const;
  size_t componentCount() const;

  // Frame passes, called by the Runtime (see Runtime::frame for the order).
  void runStartPass();
  void runPhysicsStep();
  void runUpdate();
  void runLateUpdate();
  /// Runs the removals queued this frame, then frees every object and component removed so
  /// far (Refs to them go stale).
  void flushRemovals();
  /// Objects removed but not yet freed (tests: freeing really happens).
  size_t removedAwaitingFree() const { return toFreeObjects_.size() + toFreeComponents_.size(); }
  /// Destroys every object (disable then destroy hooks); used when the scene unloads.
  void unloadAll();

  /// Runs one hook of one component, catching and logging anything it throws with the
  /// object's name, so one faulty component never takes the frame down. A template, not a
  /// std::function: it wraps every hook call of every frame.
  template <class Fn>
  void guarded(Component& c, const char* hook, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      logFailure(c, hook, e.what());
    } catch (...) {
      logFailure(c, hook, nullptr);
    }
  }

 private:
  friend class SceneObject;
  friend class Component;
  void logFailure(Component& c, const char* hook, const char* what);
  void registerComponent(Component& c);
  void awaken(Component& c);  ///< create + enable when the owner is active
  void enableHooks(Component& c);
  void disableHooks(Component& c);
  void destroyHooks(SceneObject& o);
  void destroyObjectNow(SceneObject& o, bool parentGoesToo);
  void forgetComponent(Component& c);
  void compactLists() const;
  void freeRemoved();
  template <class Fn>
  void forEachLive(int hook, Fn&& fn);

  Runtime* runtime_;
  std::string name_;
  int buildIndex_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<SceneObject>> storage_;  ///< every object not yet freed, any order
  mutable std::vector<SceneObject*> liveObjects_;      ///< creation order; nullptr once removed
  mutable size_t liveHoles_ = 0;
  std::vector<Component*> components_;  ///< creation order; nullptr once removed
  // Per frame hook, the components that use it, same order (nullptr once removed or found
  // to have nothing to do there): each pass visits only its own.
  struct HookList {
    std::vector<Component*> list;
    size_t holes = 0;
  };
  HookList hooks_[Component::kFrameHookCount];
  // Not started yet, in creation order (nullptr once removed): the start pass visits only
  // these, not every component of the scene each frame. Those waiting for their object to
  // become active stay here until it does.
  std::vector<Component*> notStarted_;
  size_t componentHoles_ = 0;
  std::vector<SceneObject*> toFreeObjects_;  ///< removed roots of subtrees and lone objects
  std::vector<Component*> toFreeComponents_; ///< removed from an object that stays
  // findAllWithTag's answers, each good while structureVersion_ is the one it was found at:
  // the course guard asks for its cars ten times a second, among a thousand objects.
  struct TagLookup {
    uint64_t version = 0;
    std::vector<SceneObject*> objects;
  };
  mutable std::unordered_map<std::string, TagLookup> tagLookups_;
  const std::vector<SceneObject*>& objectsWithTag(const std::string& tag) const;
  std::unordered_map<uint64_t, Component*> componentsById_;
  std::unordered_map<uint64_t, SceneObject*> objectsById_;
  std::vector<Component*> pendingAwake_;
  std::vector<uint64_t> pendingDestroyObjects_;
  std::vector<uint64_t> pendingDestroyComponents_;
  int batchDepth_ = 0;
  uint64_t structureVersion_ = 1;
  uint64_t startPassVersion_ = 0;  ///< structureVersion_ when the start pass last looked
  uint64_t transformClock_ = 0;  ///< SceneObject::transformStamp() comes from here
  bool unloading_ = false;
};

}  // namespace g51
