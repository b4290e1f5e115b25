#pragma once
// Closes the panel it sits on (deactivates its own object) when `closeKey` goes down or when
// the user left-clicks `closeItem` itself (a background area or a close mark).
#include "platform/input/Input.h"
#include "platform/core/Component.h"

namespace g51 {

class CloseOnKeyOrClick : public Component {
 public:
  static constexpr const char* kClassName = "CloseOnKeyOrClick";
  const char* className() const override { return kClassName; }

  Ref<SceneObject> closeItem;  ///< the part of the panel whose click closes it
  int closeKey = Key::Escape;

  unsigned pointerEvents() const override { return PointerMask::Click; }
  void onEnable() override;
  /// After the frame update, like the escape dialog's key: the menu overlay, which opens the
  /// escape dialog only while no other dialog is shown, sees the panel still open in the
  /// frame the key closes it.
  void onLateUpdate() override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  /// The frame the panel was last shown; a key press in that frame does not close it.
  long m_shownFrame = -1;
};

}  // namespace g51
