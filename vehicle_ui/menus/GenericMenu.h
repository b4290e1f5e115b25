#pragma once
// A page switcher: each menu item is a toggle with the page it shows; a dropdown may choose
// item i by its index i instead. Whenever the choice changes the chosen pages are shown, the
// others hidden, and the menu's scroll views go back to the top. The toggles are not made
// exclusive here: grouping them is the scene's business.
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class GenericMenu : public Component {
 public:
  static constexpr const char* kClassName = "GenericMenu";
  const char* className() const override { return kClassName; }

  struct MenuItem {
    Ref<Toggle> toggle;    ///< optional: the entry that selects this item
    Ref<SceneObject> page; ///< shown while the item is selected
  };

  std::vector<MenuItem> items;
  Ref<Dropdown> dropdown;  ///< optional: selects item i by its selected index i

  void onEnable() override;
  void onDisable() override;

 private:
  void OnValueChanged(bool value);
  void OnValueChanged(int value);
  void UpdateMenuItems(bool updateScroll);
  void AddListener(Toggle* toggle, AttachedHandler<bool>& slot);
  void RemoveListener(AttachedHandler<bool>& slot);

  std::vector<AttachedHandler<bool>> m_itemHandlers;  ///< one per item, in item order
  AttachedHandler<int> m_dropdownHandler;
};

}  // namespace g51
