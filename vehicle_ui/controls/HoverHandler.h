#pragma once
// A hover hint: while the pointer is over its object it writes its hint into a shared label
// and shows an extra object, which starts hidden every time the handler is enabled.
#include <string>

#include "platform/core/Component.h"

namespace g51 {

class SceneObject;
class Text;

class HoverHandler : public Component {
 public:
  static constexpr const char* kClassName = "HoverHandler";
  const char* className() const override { return kClassName; }

  std::string hint;                  ///< empty: the label is left alone
  Ref<Text> hintText;          ///< label that receives the hint
  Ref<SceneObject> showOnHover;  ///< shown only while the pointer is over the widget

  unsigned pointerEvents() const override { return PointerMask::Enter | PointerMask::Leave; }
  void onEnable() override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerLeave(const PointerEvent& e) override;
};

}  // namespace g51
