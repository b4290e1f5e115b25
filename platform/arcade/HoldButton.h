#pragma once
// An on-screen button that counts as held while any pointer that pressed it is still down,
// so the pedals and the steering buttons can be held by different fingers at once. A
// finger keeps the button even when it slides off it (as a pedal should).
#include <vector>

#include "platform/ui/Selectable.h"

namespace g51 {

class HoldButton : public Selectable {
 public:
  static constexpr const char* kClassName = "HoldButton";
  const char* className() const override { return kClassName; }

  /// True while a pointer that pressed it is held (checked against this frame's input, so a
  /// finger lost with the app going to the background does not stick).
  bool held() const;
  /// Presses so far; a reader compares with the count it last saw to catch every press.
  long pressCount() const { return presses_; }

  unsigned pointerEvents() const override;
  void onPointerPress(const PointerEvent& e) override;
  void onPointerRelease(const PointerEvent& e) override;
  void onDisable() override;

 private:
  std::vector<int> pointers_;
  long presses_ = 0;
};

}  // namespace g51
