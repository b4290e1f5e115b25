#pragma once
// The scene bindings: per component class, the public operations that a button's click
// list or a delayed call may name ("ChoseCar" -> "BuyCarButt"). A small name -> function
// table instead of reflection; each class registers its own operations in a static
// `registerBindings(Bindings&)` that the app calls once at start-up.
#include <functional>
#include <map>
#include <string>

#include "platform/core/BoundArg.h"

namespace g51 {

class Component;

class Bindings {
 public:
  using Operation = std::function<void(Component&, const BoundArg&)>;

  void add(const std::string& className, const std::string& op, Operation fn);

  /// Typed helpers: the member function's parameter type decides how the argument is read.
  template <class T>
  void add(const std::string& op, void (T::*fn)()) {
    add(T::kClassName, op, [fn](Component& c, const BoundArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  void add(const std::string& op, void (T::*fn)(int)) {
    add(T::kClassName, op, [fn](Component& c, const BoundArg& a) { (static_cast<T&>(c).*fn)(argAsInt(a)); });
  }
  template <class T>
  void add(const std::string& op, void (T::*fn)(bool)) {
    add(T::kClassName, op, [fn](Component& c, const BoundArg& a) { (static_cast<T&>(c).*fn)(argAsBool(a)); });
  }
  template <class T>
  void add(const std::string& op, void (T::*fn)(float)) {
    add(T::kClassName, op, [fn](Component& c, const BoundArg& a) { (static_cast<T&>(c).*fn)(argAsFloat(a)); });
  }
  template <class T>
  void add(const std::string& op, void (T::*fn)(const std::string&)) {
    add(T::kClassName, op,
        [fn](Component& c, const BoundArg& a) { (static_cast<T&>(c).*fn)(argAsString(a)); });
  }

  bool has(const std::string& className, const std::string& op) const;
  /// Runs `op` on `target` (looked up by the target's class name). False, and nothing runs,
  /// when the class has no such operation.
  bool call(Component& target, const std::string& op, const BoundArg& arg = {}) const;

 private:
  std::map<std::string, std::map<std::string, Operation>> table_;
};

}  // namespace g51
