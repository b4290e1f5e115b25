#pragma once
// A choice among text options. A click steps to the next option (wrapping), which on a
// phone is easier to hit than a pop-up list; the selected index is always a valid one
// (or 0 with no options).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/core/Ref.h"

namespace g51 {

class Text;

class Dropdown : public Selectable {
 public:
  static constexpr const char* kClassName = "Dropdown";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  Event<int> onValueChanged;
  Ref<Text> captionText;  ///< shows the selected option; may be null

  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  int value() const { return value_; }
  /// Limited to the options' range; raises onValueChanged when the index changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);

  void onPointerClick(const PointerEvent& e) override;
  void onEnable() override { refreshCaption(); }

 private:
  int clampIndex(int i) const;
  void refreshCaption();
  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace g51
