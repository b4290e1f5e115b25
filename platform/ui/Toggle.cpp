/*
 * Holds an on/off state and mirrors it in a graphic's active flag. Turning a toggle on through
 * setIsOn switches off the others in its group before its own listeners hear. Toggle and group
 * hold raw pointers to each other, so setGroup updates both sides and onDestroy leaves the group.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace g51 {

std::unique_ptr<Component> Toggle::clone() const {
  auto t = std::make_unique<Toggle>(*this);
  t->onValueChanged.clear();  // listeners belong to the original's owners
  // The group's list does not hold the copy, so it starts ungrouped.
  t->group_ = nullptr;
  return t;
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  applyGraphic();
  if (on && group_) group_->notifyOn(*this);
  onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  applyGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) {
    auto& v = group_->toggles_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  group_ = group;
  if (group_) {
    group_->toggles_.push_back(this);
    if (isOn_) group_->notifyOn(*this);
  }
}

void Toggle::onPointerClick(const PointerEvent& e) {
  if (e.button != 0 || !interactable) return;
  // Clicking the lit toggle cannot leave such a group with none on.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::onEnable() { applyGraphic(); }

void Toggle::onDestroy() { setGroup(nullptr); }

void Toggle::applyGraphic() {
  if (graphic && !graphic->destroyed()) graphic->setActive(isOn_);
}

Toggle* ToggleGroup::firstActiveToggle() const {
  for (auto* t : toggles_)
    if (t->isOn() && t->isActiveAndEnabled()) return t;
  return nullptr;
}

void ToggleGroup::notifyOn(Toggle& on) {
  // Listeners run by setIsOn may change toggles_ through setGroup, so the loop walks a copy.
  auto list = toggles_;
  for (auto* t : list)
    if (t != &on && t->isOn()) t->setIsOn(false);
}

}  // namespace g51
