#pragma once
// A node of the scene tree: name, tag, active flag, parent and children, a transform and
// components. Objects are owned by their Scene; a removed object stays readable (destroyed()
// is true) until the end of the frame and is freed then: a reference kept longer is a Ref.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject {
 public:
  SceneObject(Scene& scene, uint64_t id, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  uint64_t id() const { return id_; }
  Scene& scene() const { return *scene_; }
  Runtime& runtime() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(const std::string& tag) const { return tag_ == tag; }

  /// The object's own flag; activeInHierarchy also needs every ancestor active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeCache_; }
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }
  /// What a Ref to this object holds; stale once the object is freed.
  HandleSlot handleSlot() const { return handle_; }

  // Hierarchy
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parents; with `keepWorld` the world position and rotation stay as they are.
  void setParent(SceneObject* parent, bool keepWorld = true);
  int siblingIndex() const;
  void setAsFirstSibling();
  /// A direct child by name, or with `recursive` the first in depth-first order.
  SceneObject* findChild(const std::string& name, bool recursive = false) const;
  SceneObject* root();
  bool isDescendantOf(const SceneObject* ancestor) const;

  // Transform: local values relative to the parent, world values computed through the chain.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touchTransform();
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q.normalized();
    touchTransform();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    touchTransform();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }

  /// Taken from the scene's transform clock whenever this object's local position, rotation,
  /// scale or parent is set. Stamps only grow, so worldTransformStamp(), the newest stamp on
  /// the way to the root, changes exactly when the world transform may have: a cache of a
  /// world pose compares it instead of computing the pose again.
  uint64_t transformStamp() const { return transformStamp_; }
  uint64_t worldTransformStamp() const {
    uint64_t newest = transformStamp_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
      if (o->transformStamp_ > newest) newest = o->transformStamp_;
    return newest;
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
  Vec3 lossyScale() const;

  /// Moves by `delta` along the object's own axes.
  void translate(const Vec3& delta);
  /// Moves by `delta` in world axes.
  void translateWorld(const Vec3& delta) { setPosition(position() + delta); }
  /// Turns by Euler degrees about the object's own axes.
  void rotate(const Vec3& eulerDeg);
  /// Turns by `degrees` about a world axis through the world point `point`.
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& worldTarget, const Vec3& up = Vec3::up());
  Vec3 forward() const { return rotation().forward(); }
  Vec3 up() const { return rotation().up(); }
  Vec3 right() const { return rotation().right(); }
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

  // Components
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// Adds an already built component (cloning); returns it.
  Component& attach(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its children depth-first; inactive objects are skipped unless
  /// `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Removes one component at the end of the frame.
  void removeComponent(Component& c);

 private:
  friend class Scene;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  void propagateActivation(bool nowActive);
  void touchTransform() { transformStamp_ = ++*transformClock_; }
  /// Recomputes the cached active-in-hierarchy flag of this object and its subtree; called
  /// whenever a flag, a parent or the destroyed state changes (every hook call reads it).
  void refreshActiveCache();

  Scene* scene_;
  uint64_t* transformClock_;  ///< the scene's; see transformStamp()
  // The stamp and the parent side by side: worldTransformStamp() walks just these, for every
  // static collider every frame.
  uint64_t transformStamp_ = 0;
  SceneObject* parent_ = nullptr;
  uint64_t id_;
  HandleSlot handle_ = HandleTable::acquire();
  size_t liveIndex_ = 0;     ///< position in the scene's live list
  size_t storageIndex_ = 0;  ///< position in the scene's storage
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeCache_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace g51
