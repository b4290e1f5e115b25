#pragma once
// Holds the restart of a drive. Restart(true) marks the store, so the reloaded scene's
// garage start-up presses the last drive-start button again by itself (ChoseCar).
#include "platform/core/Component.h"

namespace g51 {

class Bindings;

class PerformanceStats : public Component {
 public:
  static constexpr const char* kClassName = "PerformanceStats";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  /// Reloads the active scene after this frame and sets the time scale back to 1 (a pause
  /// or the time trial's freeze must not carry over); with `bl` the drive starts again.
  void Restart(bool bl);
};

}  // namespace g51
