#pragma once
// Deactivates its own object at start: a panel laid out visible in the scene that must not
// show until something opens it. Acts once per component life, in its first frame.
#include "platform/core/Component.h"

namespace g51 {

class HideOnStart : public Component {
 public:
  static constexpr const char* kClassName = "HideOnStart";
  const char* className() const override { return kClassName; }
  void onStart() override;
};

}  // namespace g51
