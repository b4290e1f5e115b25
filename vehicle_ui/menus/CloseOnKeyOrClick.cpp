#include "vehicle_ui/menus/CloseOnKeyOrClick.h"

#include "platform/core/Runtime.h"
#include "platform/core/LiveRef.h"
#include "platform/input/Input.h"

namespace g51 {

void CloseOnKeyOrClick::onEnable() { m_shownFrame = runtime().time().frameCount(); }

void CloseOnKeyOrClick::onLateUpdate() {
  if (runtime().time().frameCount() == m_shownFrame) return;
  if (runtime().input().keyDown(closeKey)) object().setActive(false);
}

void CloseOnKeyOrClick::onPointerClick(const PointerEvent& e) {
  // Only a hit on closeItem itself: a child drawn in front of it is some other control.
  if (e.button == 0 && isLive(closeItem) && e.hit == closeItem) object().setActive(false);
}

}  // namespace g51
