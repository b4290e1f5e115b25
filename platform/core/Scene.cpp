#include "platform/core/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/core/Runtime.h"

namespace g51 {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unloadAll(); }

SceneObject& Scene::createObject(const std::string& name, SceneObject* parent) {
  touchStructure();
  storage_.push_back(std::make_unique<SceneObject>(*this, nextId_++, name));
  SceneObject& o = *storage_.back();
  o.storageIndex_ = storage_.size() - 1;
  o.liveIndex_ = liveObjects_.size();
  liveObjects_.push_back(&o);
  objectsById_[o.id()] = &o;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  o.refreshActiveCache();
  return o;
}

void Scene::registerComponent(Component& c) {
  touchStructure();
  c.id_ = nextId_++;
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  if (c.wantsFrameHooks()) {
    c.frameHooks_ = static_cast<unsigned char>(c.frameHooks() & Component::kAllFrameHooks);
    for (int h = 0; h < Component::kFrameHookCount; ++h) {
      if (!(c.frameHooks_ & (1u << h))) continue;
      c.hookIndex_[h] = hooks_[h].list.size();
      hooks_[h].list.push_back(&c);
    }
  }
  notStarted_.push_back(&c);
  componentsById_[c.id_] = &c;
  if (batchDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else if (c.owner_->activeInHierarchy() && !unloading_) {
    awaken(c);
  }
}

void Scene::endBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  if (!pending.empty()) touchStructure();  // components come to life: the start pass looks again
  for (auto* c : pending)
    if (!c->destroyed_ && !c->created_ && c->owner_->activeInHierarchy()) awaken(*c);
}

void Scene::awaken(Component& c) {
  if (batchDepth_ > 0) {
    if (std::find(pendingAwake_.begin(), pendingAwake_.end(), &c) == pendingAwake_.end())
      pendingAwake_.push_back(&c);
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
  }
  if (!c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy()) enableHooks(c);
}

void Scene::enableHooks(Component& c) {
  if (c.enabledCalled_ || c.destroyed_) return;
  if (!c.created_) {
    awaken(c);
    return;
  }
  c.enabledCalled_ = true;
  guarded(c, "onEnable", [&] { c.onEnable(); });
}

void Scene::disableHooks(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

SceneObject& Scene::instantiate(const Builder& builder, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  SceneObject* root = nullptr;
  {
    Batch batch(*this);
    root = &builder(*this);
    if (parent) root->setParent(parent, false);
    root->setPosition(position);
    root->setRotation(rotation);
  }
  return *root;
}

SceneObject& Scene::clone(const SceneObject& original, SceneObject* parent) {
  Batch batch(*this);
  std::function<SceneObject&(const SceneObject&, SceneObject*)> copy = [&](const SceneObject& src,
                                                                           SceneObject* p) -> SceneObject& {
    SceneObject& o = createObject(src.name(), p);
    o.tag_ = src.tag_;
    o.activeSelf_ = src.activeSelf_;
    o.refreshActiveCache();
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localScale_ = src.localScale_;
    o.touchTransform();
    for (auto& c : src.components_) {
      if (c->destroyed_) continue;
      if (auto cc = c->clone()) o.attach(std::move(cc));
      else runtime_->log().warning(std::string("Clone of \"") + src.name() + "\" skips a " + c->className());
    }
    for (auto* ch : src.children_)
      if (!ch->destroyed_) copy(*ch, &o);
    return o;
  };
  return copy(original, parent);
}

void Scene::destroy(SceneObject& object) {
  if (object.destroyed_ || object.destroyQueued_) return;
  object.destroyQueued_ = true;
  pendingDestroyObjects_.push_back(object.id());
}

void Scene::destroyImmediate(SceneObject& object) {
  if (object.destroyed_) return;
  destroyHooks(object);
  destroyObjectNow(object, false);
}

void Scene::destroyComponent(Component& c, bool immediate) {
  if (c.destroyed_) return;
  if (!immediate) {
    pendingDestroyComponents_.push_back(c.id_);
    return;
  }
  disableHooks(c);
  if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  touchStructure();
  forgetComponent(c);
  if (!c.owner_->destroyed_) toFreeComponents_.push_back(&c);
}

void Scene::forgetComponent(Component& c) {
  c.destroyed_ = true;
  componentsById_.erase(c.id_);
  if (c.sceneIndex_ < components_.size() && components_[c.sceneIndex_] == &c) {
    components_[c.sceneIndex_] = nullptr;
    ++componentHoles_;
  }
  for (HookList& h : hooks_) {
    const size_t at = c.hookIndex_[&h - hooks_];
    if (at < h.list.size() && h.list[at] == &c) {
      h.list[at] = nullptr;
      ++h.holes;
    }
  }
}

void Scene::destroyHooks(SceneObject& o) {
  // Children first go down with their parent; each component is disabled, then destroyed.
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    disableHooks(*c);
  }
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
  }
  auto kids = o.children_;
  for (auto* ch : kids)
    if (!ch->destroyed_) destroyHooks(*ch);
}

void Scene::destroyObjectNow(SceneObject& o, bool parentGoesToo) {
  touchStructure();
  for (auto* ch : o.children_)
    if (!ch->destroyed_) destroyObjectNow(*ch, true);
  for (auto& c : o.components_)
    if (!c->destroyed_) forgetComponent(*c);
  o.destroyed_ = true;
  o.refreshActiveCache();
  // A subtree leaves its parent once, at its root: the children of a removed object stay in
  // its list and go with it, so tearing down a wide tree is not quadratic.
  if (!parentGoesToo) {
    if (o.parent_ && !o.parent_->destroyed_) {
      auto& sib = o.parent_->children_;
      sib.erase(std::find(sib.begin(), sib.end(), &o));
    }
    toFreeObjects_.push_back(&o);
  }
  objectsById_.erase(o.id());
  if (o.liveIndex_ < liveObjects_.size() && liveObjects_[o.liveIndex_] == &o) {
    liveObjects_[o.liveIndex_] = nullptr;
    ++liveHoles_;
  }
}

const std::vector<SceneObject*>& Scene::objects() const {
  if (liveHoles_ > 0) compactLists();
  return liveObjects_;
}

void Scene::compactLists() const {
  if (liveHoles_ > 0) {
    liveObjects_.erase(std::remove(liveObjects_.begin(), liveObjects_.end(), nullptr), liveObjects_.end());
    for (size_t i = 0; i < liveObjects_.size(); ++i) liveObjects_[i]->liveIndex_ = i;
    liveHoles_ = 0;
  }
}

void Scene::freeRemoved() {
  // Components removed from objects that stay, then whole removed subtrees. Refs to any of
  // them go stale here; ids were forgotten when they were removed. Those that never started
  // leave the start list first, in one sweep for all of them.
  if (!toFreeComponents_.empty() || !toFreeObjects_.empty())
    notStarted_.erase(std::remove_if(notStarted_.begin(), notStarted_.end(),
                                     [](const Component* c) { return !c || c->destroyed_; }),
                      notStarted_.end());
  auto comps = std::move(toFreeComponents_);
  toFreeComponents_.clear();
  for (Component* c : comps) {
    SceneObject* owner = c->owner_;
    if (owner->destroyed_) continue;  // freed with its object below
    auto& list = owner->components_;
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
  }
  auto objs = std::move(toFreeObjects_);
  toFreeObjects_.clear();
  for (SceneObject* o : objs) {
    // The subtree's objects are owned by storage_ one by one: release each, deepest first.
    std::vector<SceneObject*> subtree{o};
    for (size_t i = 0; i < subtree.size(); ++i)
      for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      SceneObject* dead = *it;
      const size_t at = dead->storageIndex_;
      if (at != storage_.size() - 1) {
        std::swap(storage_[at], storage_.back());
        storage_[at]->storageIndex_ = at;
      }
      storage_.pop_back();
    }
  }
}

SceneObject* Scene::find(const std::string& name, bool includeInactive) const {
  for (auto* o : liveObjects_)
    if (o && o->name() == name && (includeInactive || o->activeInHierarchy())) return o;
  return nullptr;
}

SceneObject* Scene::findWithTag(const std::string& tag) const {
  for (auto* o : liveObjects_)
    if (o && o->tag() == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

const std::vector<SceneObject*>& Scene::objectsWithTag(const std::string& tag) const {
  TagLookup& found = tagLookups_[tag];
  if (found.version != structureVersion_) {
    found.objects.clear();
    for (auto* o : liveObjects_)
      if (o && o->tag() == tag && o->activeInHierarchy()) found.objects.push_back(o);
    found.version = structureVersion_;
  }
  return found.objects;
}

std::vector<SceneObject*> Scene::findAllWithTag(const std::string& tag) const { return objectsWithTag(tag); }

Component* Scene::findComponentByClass(const std::string& className) const {
  for (auto* c : components_)
    if (c && c->isActiveAndEnabled() && className == c->className()) return c;
  return nullptr;
}

Component* Scene::componentById(uint64_t id) const {
  auto it = componentsById_.find(id);
  return it == componentsById_.end() ? nullptr : it->second;
}

SceneObject* Scene::objectById(uint64_t id) const {
  auto it = objectsById_.find(id);
  return it == objectsById_.end() ? nullptr : it->second;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (auto* o : liveObjects_)
    if (o && !o->parent()) out.push_back(o);
  return out;
}

size_t Scene::componentCount() const { return componentsById_.size(); }

void Scene::logFailure(Component& c, const char* hook, const char* what) {
  runtime_->log().error(std::string(hook) + " of " + c.className() + " on \"" +
                        (c.owner_ ? c.owner_->name() : std::string("?")) + "\" failed" +
                        (what ? std::string(": ") + what : std::string()));
}

template <class Fn>
void Scene::forEachLive(int hook, Fn&& fn) {
  // Components added during the pass wait for the next one: the bound is taken up front.
  HookList& h = hooks_[hook];
  const unsigned bit = 1u << hook;
  const size_t n = h.list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = h.list[i];
    if (!c) continue;
    if (!(c->frameHooks_ & bit)) {  // its hook turned out empty: off this pass
      h.list[i] = nullptr;
      ++h.holes;
      continue;
    }
    // Component::isActiveAndEnabled, spelt out: this runs for every component every pass.
    if (c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) fn(*c);
  }
}

void Scene::runStartPass() {
  // Whether a waiting component may start (created, enabled, its object active) changes only
  // with the structure: while that stands still, those waiting (a hidden menu's, say) still
  // wait and need no visit. A change made by a start below makes the next frame look again.
  if (structureVersion_ == startPassVersion_) return;
  startPassVersion_ = structureVersion_;
  // A component added by another's start gets its own start before any update: it joins the
  // end of the list, and the pass goes on until a round adds nothing.
  size_t from = 0;
  while (from < notStarted_.size()) {
    const size_t n = notStarted_.size();
    for (size_t i = from; i < n; ++i) {
      Component* c = notStarted_[i];
      if (c && !c->started_ && c->created_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
      }
    }
    from = n;
  }
  // Started (or removed) ones leave; the order of those still waiting is kept.
  notStarted_.erase(std::remove_if(notStarted_.begin(), notStarted_.end(),
                                   [](const Component* c) { return !c || c->started_; }),
                    notStarted_.end());
}

// The hook lists' indices: bit 1 << index of Component::FrameHook.
void Scene::runPhysicsStep() {
  forEachLive(0, [&](Component& c) { guarded(c, "onPhysicsStep", [&] { c.onPhysicsStep(); }); });
}

void Scene::runUpdate() {
  forEachLive(1, [&](Component& c) { guarded(c, "onUpdate", [&] { c.onUpdate(); }); });
}

void Scene::runLateUpdate() {
  forEachLive(2, [&](Component& c) { guarded(c, "onLateUpdate", [&] { c.onLateUpdate(); }); });
}

void Scene::flushRemovals() {
  // Removing can queue further removals (an onDestroy removing another object): loop.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto id : comps)
      if (auto* c = componentById(id)) destroyComponent(*c, true);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto id : objs)
      if (auto* o = objectById(id)) destroyImmediate(*o);
  }
  // Compact the removed entries once they are half the list, so the passes stay short and
  // each removal costs a constant share of one compaction.
  if (componentHoles_ > 64 && componentHoles_ > components_.size() / 2) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    componentHoles_ = 0;
  }
  // Each hook list once half of it is holes, which keeps a compaction's cost a constant share
  // of the removals that made the holes.
  for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
    HookList& h = hooks_[hook];
    if (h.holes == 0 || h.holes * 2 <= h.list.size()) continue;
    h.list.erase(std::remove(h.list.begin(), h.list.end(), nullptr), h.list.end());
    for (size_t i = 0; i < h.list.size(); ++i) h.list[i]->hookIndex_[hook] = i;
    h.holes = 0;
  }
  // The live list likewise (objects() compacts it at once when asked, as its callers want no
  // gaps); lookups skip the holes meanwhile.
  if (liveHoles_ > 64 && liveHoles_ > liveObjects_.size() / 2) compactLists();
  freeRemoved();
}

void Scene::unloadAll() {
  if (unloading_) return;
  unloading_ = true;
  for (auto* r : roots())
    if (!r->destroyed_) destroyHooks(*r);
  for (auto* r : roots())
    if (!r->destroyed_) destroyObjectNow(*r, false);
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  pendingAwake_.clear();
  notStarted_.clear();
}

}  // namespace g51
