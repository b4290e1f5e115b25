#pragma once
// A one-line text entry. A press starts editing; Return, Escape or a press elsewhere ends it.
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/core/Ref.h"

namespace g51 {

class Text;

class InputField : public Selectable {
 public:
  static constexpr const char* kClassName = "InputField";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Ref<Text> textComponent;  ///< shows the text; may be null
  size_t characterLimit = 64;

  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  bool isFocused() const { return focused_; }
  void activate();
  void deactivate();

  void onPointerPress(const PointerEvent& e) override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace g51
