#pragma once
// Marks the root of a UI tree drawn over the 3D view; higher sorting orders draw on top.
#include "platform/core/Component.h"

namespace g51 {

class Canvas : public Component {
 public:
  bool wantsFrameHooks() const override { return false; }
  static constexpr const char* kClassName = "Canvas";
  const char* className() const override { return kClassName; }
  int sortingOrder = 0;
};

}  // namespace g51
