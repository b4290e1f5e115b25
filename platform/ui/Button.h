#pragma once
// A push button: a completed click (press and release on it) raises onClick.
#include "platform/ui/ClickList.h"
#include "platform/ui/Selectable.h"

namespace g51 {

class Button : public Selectable {
 public:
  static constexpr const char* kClassName = "Button";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }

  ClickList onClick;
  /// Raises the click from code: runs the click list whatever the button's state, as a
  /// scripted "press this button" must.
  void click();

  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace g51
