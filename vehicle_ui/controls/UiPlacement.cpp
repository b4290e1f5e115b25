#include "vehicle_ui/controls/UiPlacement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

namespace {

const RectTransform* parentRectOf(const SceneObject& o) {
  for (SceneObject* p = o.parent(); p; p = p->parent())
    if (auto* rt = p->getComponent<RectTransform>()) return rt;
  return nullptr;
}

}  // namespace

void moveOnto(SceneObject& marker, const SceneObject& target) {
  auto* markerRect = marker.getComponent<RectTransform>();
  auto* targetRect = target.getComponent<RectTransform>();
  if (!markerRect || !targetRect) {
    marker.setPosition(target.position());
    return;
  }
  // The pivot is the origin of a rectangle's own frame. Shift the marker's anchored position
  // by the distance between the two pivots, measured in the frame the marker is laid out in.
  Vec2 want = targetRect->localToCanvas().apply({0, 0});
  Vec2 have = markerRect->localToCanvas().apply({0, 0});
  const RectTransform* parent = parentRectOf(marker);
  Affine2 toParent = parent ? parent->localToCanvas().inverse() : Affine2{};
  Vec2 a = toParent.apply(want), b = toParent.apply(have);
  markerRect->anchoredPosition += Vec2{a.x - b.x, a.y - b.y};
}

}  // namespace g51
