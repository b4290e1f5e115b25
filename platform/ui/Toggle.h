#pragma once
// An on/off switch. Setting the value, from a click or from code, raises onValueChanged
// with the new value, but only when the value actually changes.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/core/Ref.h"

namespace g51 {

class ToggleGroup;
class SceneObject;

class Toggle : public Selectable {
 public:
  static constexpr const char* kClassName = "Toggle";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  Event<bool> onValueChanged;
  /// Shown while the toggle is on (the check mark); may be null.
  Ref<SceneObject> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_; }
  /// Joins a group (null leaves it); joining while on turns the group's other toggles off.
  void setGroup(ToggleGroup* group);

  void onPointerClick(const PointerEvent& e) override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void applyGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

/// At most one toggle of a group is on; with allowSwitchOff false, clicking the one that is
/// on leaves it on.
class ToggleGroup : public Component {
 public:
  static constexpr const char* kClassName = "ToggleGroup";
  const char* className() const override { return kClassName; }
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  Toggle* firstActiveToggle() const;
  bool anyTogglesOn() const { return firstActiveToggle() != nullptr; }

 private:
  friend class Toggle;
  void notifyOn(Toggle& on);
  std::vector<Toggle*> toggles_;
};

}  // namespace g51
