/*
 * Turns the frame's pointers into enter, leave, press, release, click and drag calls on UI
 * components. For each pointer, process finds the topmost graphic under it from a cached draw
 * order, climbs from there to an object that handles the event, and sends it. Hovered, pressed and
 * selected objects are remembered by id and looked up again when needed, because a handler may
 * destroy them in between. The draw order, its rectangle nodes and the graphic-to-node indices are
 * built together and must be cleared together.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

void EventSystem::reset() {
  pointers_.clear();
  order_.clear();
  rectNodes_.clear();
  graphicRectNode_.clear();
  // Forces the next drawOrder to rebuild; a new scene could otherwise match the old one's address
  // and version.
  orderScene_ = nullptr;
  selected_ = 0;
}

// The reference holds only until another new id makes the vector grow.
EventSystem::PointerState& EventSystem::state(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  PointerState st;
  st.id = id;
  pointers_.push_back(st);
  return pointers_.back();
}

// Remembers the dynamic_cast answers per concrete type, so walking the scene mostly costs a
// pointer comparison. The answers depend on the type alone and stay valid from scene to scene.
EventSystem::ClassKind EventSystem::kindOf(const Component& c) const {
  const std::type_info* type = &typeid(c);
  // Fibonacci hashing spreads the closely packed type_info addresses over the table.
  const std::uint64_t hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
  for (std::size_t probe = 0; probe < 16; ++probe) {
    // The top eight bits of the hash give a start from 0 to 255; a slot taken by another type
    // passes the search on to the next, wrapping at the table's end.
    ClassKind& slot = kinds_[(static_cast<std::size_t>(hash >> 56) + probe) % kinds_.size()];
    if (slot.type == type) return slot;
    if (!slot.type) {
      slot = {type, dynamic_cast<const Graphic*>(&c) != nullptr, dynamic_cast<const Canvas*>(&c) != nullptr,
              dynamic_cast<const RectTransform*>(&c) != nullptr};
      return slot;
    }
  }
  // With all 16 probed slots taken by other types, the answer is worked out without being stored.
  return {type, dynamic_cast<const Graphic*>(&c) != nullptr, dynamic_cast<const Canvas*>(&c) != nullptr,
          dynamic_cast<const RectTransform*>(&c) != nullptr};
}

// Parents come before their children, so a later entry in `out` is drawn over an earlier one.
// `out` and graphicRectNode_ grow in step: entry i of one belongs to entry i of the other.
void EventSystem::collectGraphics(const SceneObject& o, std::vector<Graphic*>& out, int parentNode) const {
  if (!o.activeInHierarchy()) return;
  // The object's own rectangle (its first RectTransform, as getComponent finds it) is a node
  // under the nearest one above; its children hang from it, or from that one without it.
  int node = -1;
  for (auto& c : o.components())
    if (!c->destroyed() && kindOf(*c).rect) {
      node = addRectNode(static_cast<const RectTransform*>(c.get()), parentNode);
      break;
    }
  for (auto& c : o.components())
    if (kindOf(*c).graphic && c->isActiveAndEnabled()) {
      out.push_back(static_cast<Graphic*>(c.get()));
      // The node is -1 for a graphic whose object has no rectangle, and raycast passes over it.
      graphicRectNode_.push_back(node);
    }
  for (auto* ch : o.children()) collectGraphics(*ch, out, node >= 0 ? node : parentNode);
}

// Nodes refer to each other by index because pointers would break as the vector grows.
int EventSystem::addRectNode(const RectTransform* rect, int parent) const {
  RectNode n;
  n.rect = rect;
  n.parent = parent;
  rectNodes_.push_back(n);
  return static_cast<int>(rectNodes_.size() - 1);
}

int EventSystem::rectNodeAbove(const SceneObject& o) const {
  // A canvas under another UI object (rare): the rectangles above it, outermost first.
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const auto* rt = p->getComponent<RectTransform>()) return addRectNode(rt, rectNodeAbove(*p));
  return -1;
}

const std::vector<Graphic*>& EventSystem::drawOrder(Scene& scene) const {
  // A change that does not move the scene's structure version, such as a new sortingOrder set
  // without it, is not picked up here.
  if (orderScene_ == &scene && orderVersion_ == scene.structureVersion()) return order_;
  // The active canvases by sorting order; equal orders keep their creation order (component
  // ids grow as components are made).
  std::vector<Canvas*> canvases;
  for (SceneObject* o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (kindOf(*c).canvas && !c->destroyed()) canvases.push_back(static_cast<Canvas*>(c.get()));
  }
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->id() < b->id();
  });
  order_.clear();
  rectNodes_.clear();
  graphicRectNode_.clear();
  for (auto* c : canvases)
    if (c->isActiveAndEnabled()) collectGraphics(c->object(), order_, rectNodeAbove(c->object()));
  orderScene_ = &scene;
  orderVersion_ = scene.structureVersion();
  return order_;
}

// Places a node after its ancestors, since its map and rectangle derive from the parent's. The
// stamp marks nodes already done in this raycast. No node is added while placing, so the
// references stay valid through the recursion.
const EventSystem::RectNode& EventSystem::placed(int node, Vec2 canvas) const {
  RectNode& n = rectNodes_[static_cast<size_t>(node)];
  if (n.stamp == raycastStamp_) return n;
  if (n.parent < 0) {
    // A node with no parent is laid out directly in the whole canvas, starting at 0, 0.
    n.map = n.rect->localToCanvasUnder(Affine2{}, Rect{0, 0, canvas.x, canvas.y}, n.own);
  } else {
    const RectNode& p = placed(n.parent, canvas);
    n.map = n.rect->localToCanvasUnder(p.map, p.own, n.own);
  }
  n.stamp = raycastStamp_;
  return n;
}

SceneObject* EventSystem::raycast(Scene& scene, Vec2 p) const {
  const auto& order = drawOrder(scene);
  // Layout may change between raycasts (a handler moves a panel): each raycast works the
  // rectangles out afresh, once each.
  if (++raycastStamp_ == 0) {
    // The counter has wrapped round, and an old stamp could pass for a current one; all go back to
    // 0 and counting restarts at 1.
    for (RectNode& n : rectNodes_) n.stamp = 0;
    raycastStamp_ = 1;
  }
  const Vec2 canvas = runtime_->screen().canvasSize();
  // Goes from the last drawn to the first, so the topmost graphic wins.
  for (size_t i = order.size(); i-- > 0;) {
    Graphic* g = order[i];
    if (!g->raycastTarget) continue;
    const int node = graphicRectNode_[i];
    if (node < 0) continue;
    const RectNode& n = placed(node, canvas);
    // The point is brought into the rectangle's own space, which makes the test hold for rotated
    // and scaled rectangles too.
    if (n.own.contains(n.map.inverse().apply(p))) return &g->object();
  }
  return nullptr;
}

// Finds the nearest object, from `from` upwards, with an enabled component taking at least one of
// the events in `mask`. A hit on a button's label thus reaches the button. Null when there is
// none, or when `from` is null.
SceneObject* EventSystem::handlerFor(SceneObject* from, unsigned mask) {
  for (SceneObject* o = from; o; o = o->parent()) {
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && (c->pointerEvents() & mask)) return o;
  }
  return nullptr;
}

SceneObject* EventSystem::selected() const {
  return selected_ ? const_cast<Runtime*>(runtime_)->scene().objectById(selected_) : nullptr;
}

void EventSystem::setSelected(SceneObject* o) { selected_ = o ? o->id() : 0; }

// `mask` must be a single event here, as the switch compares it whole; a combination would call
// nothing.
void EventSystem::send(Scene& scene, uint64_t objectId, unsigned mask, const PointerEvent& e) {
  SceneObject* o = scene.objectById(objectId);
  if (!o) return;
  // Copy: a handler may add components or deactivate its own object.
  std::vector<Component*> targets;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled() && (c->pointerEvents() & mask)) targets.push_back(c.get());
  for (Component* c : targets) {
    // Checked again because a handler earlier in this loop may have disabled the component.
    if (!c->isActiveAndEnabled()) continue;
    switch (mask) {
      case PointerMask::Enter: scene.guarded(*c, "onPointerEnter", [&] { c->onPointerEnter(e); }); break;
      case PointerMask::Leave: scene.guarded(*c, "onPointerLeave", [&] { c->onPointerLeave(e); }); break;
      case PointerMask::Press: scene.guarded(*c, "onPointerPress", [&] { c->onPointerPress(e); }); break;
      case PointerMask::Release: scene.guarded(*c, "onPointerRelease", [&] { c->onPointerRelease(e); }); break;
      case PointerMask::Click: scene.guarded(*c, "onPointerClick", [&] { c->onPointerClick(e); }); break;
      case PointerMask::Drag: scene.guarded(*c, "onPointerDrag", [&] { c->onPointerDrag(e); }); break;
      default: break;
    }
  }
}

// Lists the hover handlers from the innermost outwards, so a panel stays hovered while the pointer
// is on a button inside it.
std::vector<uint64_t> EventSystem::hoverChain(SceneObject* hit) {
  std::vector<uint64_t> chain;
  for (SceneObject* o = hit; o; o = o->parent()) {
    o = handlerFor(o, PointerMask::Enter | PointerMask::Leave);
    if (!o) break;
    chain.push_back(o->id());
  }
  return chain;
}

// Sends only the differences. Going from button A to button B in one panel, the chains are {A,
// panel} and {B, panel}: A gets Leave, then B gets Enter, and the panel hears nothing.
void EventSystem::hoverTo(Scene& scene, PointerState& st, std::vector<uint64_t> chain, const PointerEvent& e) {
  if (chain == st.hover) return;
  auto has = [](const std::vector<uint64_t>& v, uint64_t id) { return std::find(v.begin(), v.end(), id) != v.end(); };
  std::vector<uint64_t> old = std::move(st.hover);
  st.hover = chain;
  for (uint64_t id : old)
    if (!has(chain, id)) send(scene, id, PointerMask::Leave, e);
  for (uint64_t id : chain)
    if (!has(old, id)) send(scene, id, PointerMask::Enter, e);
}

void EventSystem::process(Scene& scene) {
  using namespace PointerMask;
  const auto& pointers = runtime_->input().pointers();
  // Pointers that disappeared (a finger lifted last frame) leave what they hovered.
  for (auto& st : pointers_) st.seen = false;
  for (const Pointer& p : pointers) {
    PointerState& st = state(p.id);
    st.seen = true;
    SceneObject* hit = raycast(scene, p.position);
    PointerEvent e{p.button, p.id, p.position, hit};
    bool isTouch = p.id != kMousePointerId;

    // Hover. A finger hovers only while it is down; the mouse hovers always.
    bool hovering = !isTouch || p.held || p.pressedThisFrame;
    hoverTo(scene, st, hovering ? hoverChain(hit) : std::vector<uint64_t>{}, e);

    auto release = [&](Vec2 at) {
      if (!st.press) return;
      uint64_t pressed = st.press;
      // Cleared at once, so a further release without a new press does nothing.
      st.press = 0;
      // The hit found above serves again if the pointer was released where it is now; otherwise
      // the release point needs its own raycast.
      SceneObject* under = at.x == p.position.x && at.y == p.position.y ? hit : raycast(scene, at);
      PointerEvent re{st.pressButton, p.id, at, under};
      send(scene, pressed, Release, re);
      // Release goes to the pressed object wherever the pointer is, but Click needs the release to
      // land on that same object.
      SceneObject* over = handlerFor(under, Press | Click | Drag);
      if (over && over->id() == pressed) send(scene, pressed, Click, re);
    };
    auto press = [&] {
      // Click and Drag count as well, so an object that handles only clicks is still remembered as
      // pressed.
      SceneObject* target = handlerFor(hit, Press | Click | Drag);
      st.press = target ? target->id() : 0;
      st.pressButton = p.button;
      st.lastPosition = p.position;
      // Pressing where nothing handles it stores 0 and so clears the selection.
      selected_ = st.press;
      if (st.press) send(scene, st.press, Press, e);
    };

    if (p.releasedBeforePress) {
      // Up, then down again, within one frame: the old press ends before the new one starts.
      if (p.releasedThisFrame) release(p.releasePosition);
      if (p.pressedThisFrame) press();
    } else {
      // A tap shorter than a frame has both flags set and gets Press, Release and Click in this
      // one pass.
      if (p.pressedThisFrame) {
        press();
      } else if (p.held && st.press && (p.position.x != st.lastPosition.x || p.position.y != st.lastPosition.y)) {
        // Drag goes to the pressed object even after the pointer has left it, and only when the
        // position has changed.
        st.lastPosition = p.position;
        send(scene, st.press, Drag, e);
      }
      if (p.releasedThisFrame) release(p.releasePosition);
    }
    // Comes after the release, so a lifted finger's Leave follows its Click.
    if (isTouch && !p.held) hoverTo(scene, st, {}, e);
  }
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [&](const PointerState& st) {
                    if (st.seen) return false;
                    // The pointer is gone, so the event carries its last press or drag position
                    // and no hit object.
                    for (uint64_t h : st.hover) send(scene, h, Leave, PointerEvent{0, st.id, st.lastPosition, nullptr});
                    return true;
                  }),
                  pointers_.end());
}

}  // namespace g51
