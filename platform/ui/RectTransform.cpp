/*
 * Turns anchors, pivot and offsets into a rectangle in the object's own frame and a map from that
 * frame to canvas space. Both depend on the parent's rectangle, so they recurse through the
 * RectTransform ancestors until the canvas size ends the chain. Results are not cached here, so a
 * changed ancestor shows in the next call. The corner, centre and hit queries each take the map
 * and rectangle from one walk.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace g51 {

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A flattened map, such as one with zero scale, has no inverse; the all-zero map avoids the
  // division and sends every point to the origin.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, {}};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  Affine2 r{ia, ib, ic, id, {}};
  // r.t is still zero, so this applies only the linear part. Scale 2 with t.x = 10 inverts to
  // scale 0.5 with t.x = -5.
  Vec2 nt = r.apply(t);
  r.t = {-nt.x, -nt.y};
  return r;
}

const RectTransform* RectTransform::parentRectTransform() const {
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (auto* rt = p->getComponent<RectTransform>()) return rt;
  return nullptr;
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = parentRectTransform()) return p->rect();
  Vec2 canvas = const_cast<RectTransform*>(this)->runtime().screen().canvasSize();
  return {0, 0, canvas.x, canvas.y};
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  // Anchors 0 and 1 in an 800-wide parent with sizeDelta.x = -20 give 780; equal anchors leave
  // sizeDelta as the whole size.
  float w = (anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::pivotInParent(const Rect& pr) const {
  // The anchors' reference point, weighted by the pivot, plus the anchored position.
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  // pr.x and pr.y are measured from the parent's pivot. With pr.x = -100, width 200, both anchors
  // at 1 and position -10, the pivot lands at 90.
  return {pr.x + ax * pr.width + anchoredPosition.x, pr.y + ay * pr.height + anchoredPosition.y};
}

Affine2 RectTransform::localToCanvas(Rect& ownRect) const {
  // One pass up the chain: each level hands its own rectangle down as the parent rectangle,
  // instead of every level working out its parents' rectangles again.
  Rect pr;
  Affine2 parentMap;
  if (const RectTransform* parent = parentRectTransform()) {
    parentMap = parent->localToCanvas(pr);
  } else {
    Vec2 canvas = const_cast<RectTransform*>(this)->runtime().screen().canvasSize();
    pr = {0, 0, canvas.x, canvas.y};
  }
  return localToCanvasUnder(parentMap, pr, ownRect);
}

Affine2 RectTransform::localToCanvasUnder(const Affine2& parentMap, const Rect& pr, Rect& ownRect) const {
  float w = (anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y;
  ownRect = {-pivot.x * w, -pivot.y * h, w, h};
  Vec2 origin = pivotInParent(pr);
  // Most UI objects are not turned: skip the trigonometry for them.
  float cs = 1, sn = 0;
  const Quat& q = object().localRotation();
  if (q.x != 0 || q.y != 0 || q.z != 0) {
    float rad = object().localEulerAngles().z * kDegToRad;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Vec3 s = object().localScale();
  // Scale acts first, then the turn, then the shift to origin, so the object turns and scales
  // about its pivot.
  Affine2 local{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, origin};
  return parentMap * local;
}

Affine2 RectTransform::localToCanvas() const {
  Rect own;
  return localToCanvas(own);
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
  Rect r;
  Affine2 m = localToCanvas(r);
  return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
          m.apply({r.x + r.width, r.y})};
}

Vec2 RectTransform::canvasCenter() const {
  Rect r;
  Affine2 m = localToCanvas(r);
  return m.apply(r.center());
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
  Rect r;
  Affine2 m = localToCanvas(r);
  // Testing in the object's own frame keeps this a plain rectangle check when the object is
  // turned.
  return r.contains(m.inverse().apply(p));
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = parentRect();
  // Solves rect()'s size formula for sizeDelta: anchors 0 and 1 in a 300-wide parent and size 200
  // give -100.
  if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
  bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  float anchor = fromEnd ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    // Places the pivot, not the edge: from the right with inset 10, size 100 and pivot 0.5 it is
    // -10 - 50 = -60.
    anchoredPosition.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    anchoredPosition.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
  // With anchor and pivot equal, position is the gap between matching corners: anchor (1, 1) and
  // position (-10, -10) sit 10 units inside the upper-right corner.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::setAsFirstSibling() { object().setAsFirstSibling(); }

}  // namespace g51
