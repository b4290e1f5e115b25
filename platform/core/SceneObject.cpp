/*
 * Implements the scene tree node: activation, parenting, and the transform maths over the parent
 * chain. Only local position, rotation and scale are stored; world values are computed by
 * recursion towards the root, and world setters convert back to local values. Changes to tags,
 * active flags or hierarchy notify the scene through touchStructure(), while pose changes take a
 * fresh stamp. A flag change refreshes the cached active state of the subtree before component
 * hooks run.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace g51 {

SceneObject::SceneObject(Scene& scene, uint64_t id, std::string name)
    : scene_(&scene), transformClock_(&scene.transformClock_), id_(id), name_(std::move(name)) {
  touchTransform();
}

SceneObject::~SceneObject() {
  // Components go first: their slots are released while the object's own is still held.
  components_.clear();
  HandleTable::release(handle_);
}

Runtime& SceneObject::runtime() const { return scene_->runtime(); }

void SceneObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  scene_->touchStructure();  // the scene's lookups by tag are cached against its structure
}

// A parent's cache must be right before its children read it, so the walk goes from the top down.
void SceneObject::refreshActiveCache() {
  activeCache_ = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeCache_);
  for (auto* ch : children_) ch->refreshActiveCache();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  scene_->touchStructure();
  // The whole subtree's cache is updated before the first hook runs, so hooks see the final state.
  // Under an inactive parent the effective state stays false, and no hooks run.
  refreshActiveCache();
  if (parentActive) propagateActivation(active);
}

void SceneObject::propagateActivation(bool nowActive) {
  // Children whose own flag is off do not change state, nor do their subtrees.
  if (nowActive) {
    for (auto& c : components_)
      if (!c->destroyed_ && c->enabled_) {
        if (!c->created_) scene_->awaken(*c);
        else scene_->enableHooks(*c);
      }
  } else {
    for (auto& c : components_)
      if (!c->destroyed_) scene_->disableHooks(*c);
  }
  auto kids = children_;  // a hook may re-parent
  for (auto* ch : kids)
    if (ch->activeSelf_ && !ch->destroyed_) ch->propagateActivation(nowActive);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  // Hanging a node under its own descendant would make a cycle, and the walks up parent_ would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  // World pose and active state are read before the links change, since both depend on the old
  // parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The local values may stay the same, but a new parent can move the object in the world, so
  // caches need a newer stamp.
  touchTransform();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  scene_->touchStructure();
  refreshActiveCache();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActivation(nowActive);
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void SceneObject::setAsFirstSibling() {
  if (!parent_) return;
  scene_->touchStructure();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.insert(sib.begin(), this);
}

// Compares all direct children before entering a subtree, so a direct match wins over a deeper one
// under an earlier sibling.
SceneObject* SceneObject::findChild(const std::string& name, bool recursive) const {
  for (auto* ch : children_)
    if (ch->name_ == name) return ch;
  if (recursive)
    for (auto* ch : children_)
      if (auto* f = ch->findChild(name, true)) return f;
  return nullptr;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

Quat SceneObject::rotation() const {
  if (!parent_) return localRotation_;
  return (parent_->rotation() * localRotation_).normalized();
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  return Vec3::mul(parent_->lossyScale(), localScale_);
}

void SceneObject::setPosition(const Vec3& world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touchTransform();
}

void SceneObject::setRotation(const Quat& world) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
  touchTransform();
}

Vec3 SceneObject::transformPoint(const Vec3& local) const {
  Vec3 p = rotation() * Vec3::mul(lossyScale(), local);
  return position() + p;
}

// Undoes transformPoint() in reverse: offset, rotation, then scale. With an unrotated root at x =
// 10 and scale 2, world x = 12 gives (12 - 10) / 2 = 1; an axis with zero scale gives 0.
Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const {
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

void SceneObject::translate(const Vec3& delta) { setPosition(position() + rotation() * delta); }

void SceneObject::rotate(const Vec3& eulerDeg) {
  localRotation_ = (localRotation_ * Quat::euler(eulerDeg)).normalized();
  touchTransform();
}

void SceneObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void SceneObject::lookAt(const Vec3& worldTarget, const Vec3& up) {
  Vec3 f = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (f.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(f, up));
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  // The reference outlives the move below because only the pointer changes hands, not the
  // component.
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  scene_->registerComponent(ref);
  return ref;
}

void SceneObject::removeComponent(Component& c) { scene_->destroyComponent(c, false); }

}  // namespace g51
