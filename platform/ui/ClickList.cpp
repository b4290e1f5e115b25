/*
 * Looks up the target component of each bound call by class name at the moment of the click, runs
 * the operation through the runtime's bindings, and then raises the listeners.
 */
#include "platform/ui/ClickList.h"

#include "platform/core/Runtime.h"

namespace g51 {

void ClickList::addCall(SceneObject& target, std::string className, std::string op, BoundArg arg) {
  calls_.push_back({&target, std::move(className), std::move(op), std::move(arg)});
}

void ClickList::raise(Runtime& runtime) const {
  // Works on a copy, since an operation may add calls to this list and so move its storage.
  auto calls = calls_;
  for (const BoundCall& call : calls) {
    Component* target = nullptr;
    if (call.target && !call.target->destroyed())
      for (auto& c : call.target->components())
        if (!c->destroyed() && call.className == c->className()) {
          target = c.get();
          break;
        }
    if (!target) {
      runtime.log().warning("Click: no " + call.className + " for \"" + call.op + "\"");
      continue;
    }
    if (!runtime.bindings().call(*target, call.op, call.arg))
      runtime.log().warning("Click: " + call.className + " has no operation \"" + call.op + "\"");
  }
  listeners_.raise();
}

}  // namespace g51
