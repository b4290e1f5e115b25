#pragma once
// What the frame loop asks of the UI's pointer dispatch. The event system itself
// (platform/ui/EventSystem.h) sits above core and derives from this, so the runtime runs its
// pass without including it.

namespace g51 {

class Scene;

class PointerEventPass {
 public:
  virtual ~PointerEventPass() = default;
  /// The UI event pass of a frame.
  virtual void process(Scene& scene) = 0;
  /// Forgets every pointer (scene load).
  virtual void reset() = 0;
};

}  // namespace g51
