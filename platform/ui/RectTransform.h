#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle. Rotation and
// scale are the object's own transform (its local z rotation turns a needle). Canvas units,
// origin bottom-left, y up.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

/// A 2D affine map: p' = [a c; b d] p + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, apply(o.t)};
  }
  Affine2 inverse() const;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  ///< x, y: the lower-left corner
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
 public:
  bool wantsFrameHooks() const override { return false; }
  static constexpr const char* kClassName = "RectTransform";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<RectTransform>(*this); }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;  ///< pivot relative to the anchors' reference point
  Vec2 sizeDelta{100, 100};  ///< size beyond what the anchors span

  /// The rectangle in this object's own frame (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return {rect().width, rect().height}; }
  /// This frame to canvas space (through every parent rectangle, rotation and scale).
  Affine2 localToCanvas() const;
  /// The four corners in canvas space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> canvasCorners() const;
  Vec2 canvasCenter() const;
  bool containsCanvasPoint(Vec2 p) const;

  /// Sets the size along one axis (0 x, 1 y) keeping the anchors as they are.
  void setSizeWithCurrentAnchors(int axis, float size);
  /// Pins to one edge of the parent at `inset` with `size` along that axis.
  void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  /// Fills the parent (anchors at the corners, no offsets).
  void stretchToParent();
  /// Convenience for builders: anchors and pivot at `anchor`, given position and size.
  void place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Draws first among its siblings (under them).
  void setAsFirstSibling();

  /// Parent rectangle; the canvas (screen) when there is no parent RectTransform.
  Rect parentRect() const;
  /// The nearest RectTransform up the parents; null under the canvas.
  const RectTransform* parentRectTransform() const;
  /// localToCanvas() from the parent's: `parentMap` and `parentRect` are the parent's
  /// localToCanvas() and rect() (no map and the canvas at the top). Sets `ownRect` to rect().
  /// For a walk over many objects of one tree, which works each parent out once.
  Affine2 localToCanvasUnder(const Affine2& parentMap, const Rect& parentRect, Rect& ownRect) const;

 private:
  Vec2 pivotInParent(const Rect& parent) const;
  /// localToCanvas() and rect() in one walk up the parents (the event system's raycast asks
  /// for both for every target, every frame).
  Affine2 localToCanvas(Rect& ownRect) const;
};

}  // namespace g51
