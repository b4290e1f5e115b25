#pragma once
// A button's click list: bound calls set up by the scene (target object, class, operation,
// argument) followed by runtime listeners. Raising runs both, in that order.
#include <string>
#include <vector>

#include "platform/core/BoundArg.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace g51 {

class SceneObject;
class Runtime;

struct BoundCall {
  Ref<SceneObject> target;
  std::string className;
  std::string op;
  BoundArg arg;
};

class ClickList {
 public:
  void addCall(SceneObject& target, std::string className, std::string op, BoundArg arg = {});
  const std::vector<BoundCall>& calls() const { return calls_; }
  Event<>& listeners() { return listeners_; }
  EventHandle addListener(std::function<void()> fn) { return listeners_.add(std::move(fn)); }
  bool removeListener(EventHandle h) { return listeners_.remove(h); }
  /// Runs every bound call whose target still exists (a missing one is logged and skipped),
  /// then the listeners.
  void raise(Runtime& runtime) const;

 private:
  std::vector<BoundCall> calls_;
  Event<> listeners_;
};

}  // namespace g51
