#pragma once
// A removed object or component counts as "not set": an operation that needs a reference
// quietly does nothing without it. A removed target stays readable until the end of the frame
// (destroyed() is true); after that only a Ref knows it is gone, so references kept across
// frames are Refs.

// Included here so every user can test objects and components alike.
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace g51 {

template <class T>
bool isLive(const T* ref) {
  return ref != nullptr && !ref->destroyed();
}

template <class T>
bool isLive(const Ref<T>& ref) {
  return isLive(ref.get());
}

}  // namespace g51
