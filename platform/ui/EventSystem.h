#pragma once
// Pointer dispatch for the UI. Each pointer (the mouse and every touch finger) is raycast
// against the active graphics that take hits, topmost in draw order first; the event goes
// to the nearest object, from the hit graphic up through its ancestors, that has a
// component handling it. A press is remembered per pointer: the release goes to the object
// that took the press wherever the pointer is then, and a click follows when the pointer is
// released over that same object. Enter and leave go to every handler from the hit graphic
// up: moving onto a child keeps its parent hovered. Several pointers are tracked at once.
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PointerEventPass.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

class Runtime;
class Scene;
class SceneObject;
class Graphic;
class RectTransform;

class EventSystem : public PointerEventPass {
 public:
  explicit EventSystem(Runtime& runtime) : runtime_(&runtime) {}

  /// The UI event pass of a frame.
  void process(Scene& scene) override;
  /// Forgets every pointer (scene load).
  void reset() override;

  /// Every graphic that is drawn, in draw order (canvases by sorting order, then the tree
  /// depth-first); the last one is on top.
  /// The list is cached until the scene's structure changes (Scene::structureVersion); a
  /// canvas's sorting order is read when the list is made.
  const std::vector<Graphic*>& drawOrder(Scene& scene) const;
  /// The topmost active graphic taking hits under `p` (canvas units), or null.
  SceneObject* raycast(Scene& scene, Vec2 p) const;
  /// The nearest object from `from` upward with an active component handling `mask`.
  static SceneObject* handlerFor(SceneObject* from, unsigned mask);

  /// The object that took the last press (input fields edit while they are selected).
  SceneObject* selected() const;
  void setSelected(SceneObject* o);

 private:
  struct PointerState {
    int id = 0;
    std::vector<uint64_t> hover;  ///< hovered handlers, innermost first
    uint64_t press = 0;
    int pressButton = 0;
    Vec2 lastPosition;
    bool seen = false;
  };
  PointerState& state(int id);
  void send(Scene& scene, uint64_t objectId, unsigned mask, const PointerEvent& e);
  /// Moves the hover to `chain`: leave for the handlers no longer under the pointer, then
  /// enter for the new ones, innermost first, so moving onto a child keeps the parent hovered.
  void hoverTo(Scene& scene, PointerState& st, std::vector<uint64_t> chain, const PointerEvent& e);
  static std::vector<uint64_t> hoverChain(SceneObject* hit);
  /// What a component's class is to the UI, worked out once per class: the walk over every
  /// UI object in every frame then costs a table look-up per component, not a dynamic_cast.
  struct ClassKind {
    const std::type_info* type = nullptr;
    bool graphic = false;
    bool canvas = false;
    bool rect = false;
  };
  ClassKind kindOf(const Component& c) const;
  /// Adds `o`'s active graphics to `out`, and its rectangle and its graphics' entries to the
  /// raycast's nodes below `parentNode`, then its children's.
  void collectGraphics(const SceneObject& o, std::vector<Graphic*>& out, int parentNode) const;

  /// The rectangles a raycast tests, made with the draw order in the same walk: every active
  /// UI object's RectTransform under its parent's, so a raycast works out each rectangle of the
  /// tree at most once (a panel's children all share its map) instead of walking up from each
  /// graphic.
  struct RectNode {
    const RectTransform* rect = nullptr;
    int parent = -1;      ///< index in rectNodes_; -1 under the canvas
    unsigned stamp = 0;   ///< raycastStamp_ when `map` and `own` were worked out
    Affine2 map;          ///< localToCanvas()
    Rect own;             ///< rect()
  };
  int addRectNode(const RectTransform* rect, int parent) const;
  int rectNodeAbove(const SceneObject& o) const;
  const RectNode& placed(int node, Vec2 canvas) const;

  Runtime* runtime_;
  mutable std::vector<Graphic*> order_;
  mutable const Scene* orderScene_ = nullptr;
  mutable uint64_t orderVersion_ = 0;
  mutable std::vector<RectNode> rectNodes_;
  mutable std::vector<int> graphicRectNode_;  ///< per entry of order_; -1 without a RectTransform
  mutable unsigned raycastStamp_ = 0;
  std::vector<PointerState> pointers_;
  uint64_t selected_ = 0;
  /// An open-addressed table by the class's type_info address (a scene has a few dozen
  /// classes); a class that finds no room is worked out each time.
  mutable std::array<ClassKind, 256> kinds_{};
};

}  // namespace g51
