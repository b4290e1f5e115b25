#include "vehicle_ui/menus/GenericMenu.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void GenericMenu::onEnable() {
  m_itemHandlers.clear();
  m_itemHandlers.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) AddListener(items[i].toggle, m_itemHandlers[i]);
  if (isLive(dropdown))
    m_dropdownHandler.attach(dropdown->onValueChanged, [this](int v) { OnValueChanged(v); });
  // Showing the menu again puts the pages in line at once, but leaves the scrolling alone.
  UpdateMenuItems(false);
}

void GenericMenu::onDisable() {
  for (auto& h : m_itemHandlers) RemoveListener(h);
  m_dropdownHandler.detach();
}

void GenericMenu::OnValueChanged(bool) { UpdateMenuItems(true); }

void GenericMenu::OnValueChanged(int) { UpdateMenuItems(true); }

void GenericMenu::UpdateMenuItems(bool updateScroll) {
  // Indexed, and the size read each time: a page's own enable may change the list.
  for (size_t i = 0; i < items.size(); ++i) {
    MenuItem item = items[i];
    if (!isLive(item.page)) continue;
    bool selected = isLive(item.toggle) && item.toggle->isOn();
    if (!selected) selected = isLive(dropdown) && dropdown->value() >= 0 && static_cast<size_t>(dropdown->value()) == i;
    if (updateScroll && selected) {
      // Only the scroll views active right now: the page itself becomes active below.
      for (ScrollRect* view : object().getComponentsInChildren<ScrollRect>()) view->setVerticalNormalizedPosition(1);
    }
    item.page->setActive(selected);
  }
}

void GenericMenu::AddListener(Toggle* toggle, AttachedHandler<bool>& slot) {
  if (isLive(toggle)) slot.attach(toggle->onValueChanged, [this](bool v) { OnValueChanged(v); });
}

void GenericMenu::RemoveListener(AttachedHandler<bool>& slot) { slot.detach(); }

}  // namespace g51
