#pragma once
// A reference to a scene object or component that may outlive its target: the target's
// pointer together with its handle slot and generation. Removed objects are freed at the end
// of the frame, so a plain pointer kept past that would dangle; a Ref instead reads as null
// once its target is freed, and dereferencing a stale one throws (a failing hook is logged
// with its object's name) rather than touching freed memory.
//
// It converts to and from T* so fields read like pointers: `if (ref)`, `ref->x`,
// `Foo* f = ref;` and `ref = &object.addComponent<Foo>()` all work.
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "platform/core/HandleTable.h"

namespace g51 {

/// Dereferencing a Ref whose target has been freed (or was never set).
struct StaleReference : std::logic_error {
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) slot_ = target->handleSlot();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or null once it has been freed.
  T* get() const { return target_ && HandleTable::alive(slot_) ? target_ : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

 private:
  T& checked() const {
    if (T* t = get()) return *t;
    throw StaleReference(target_ ? "reference to a removed object" : "reference not set");
  }

  T* target_ = nullptr;
  HandleSlot slot_;
};

}  // namespace g51
