#pragma once
// Something drawn in the UI: a colour and whether it takes pointer hits.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace g51 {

class Graphic : public Component {
 public:
  bool wantsFrameHooks() const override { return false; }
  Color color = Color::white();
  /// When false the pointer passes through to what lies beneath.
  bool raycastTarget = true;
};

}  // namespace g51
