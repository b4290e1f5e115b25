/*
 * Stores operations by class name, then operation name; call() uses the target's own className(),
 * so an operation registered under a base class's name is not found for a derived class.
 */
#include "platform/core/Bindings.h"

#include "platform/core/Component.h"

namespace g51 {

void Bindings::add(const std::string& className, const std::string& op, Operation fn) {
  // Adding the same pair again replaces the earlier function.
  table_[className][op] = std::move(fn);
}

bool Bindings::has(const std::string& className, const std::string& op) const {
  auto c = table_.find(className);
  return c != table_.end() && c->second.count(op) > 0;
}

bool Bindings::call(Component& target, const std::string& op, const BoundArg& arg) const {
  auto c = table_.find(target.className());
  if (c == table_.end()) return false;
  auto o = c->second.find(op);
  if (o == c->second.end()) return false;
  o->second(target, arg);
  return true;
}

}  // namespace g51
