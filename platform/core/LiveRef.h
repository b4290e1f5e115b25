#pragma once
// Scene references are plain pointers set by the scene. A removed object or component stays
// readable until the scene unloads, so "removed" counts as "not set": an operation that needs
// a reference quietly does nothing without it.

// Included here so every user can test objects and components alike.
#include "platform/core/SceneObject.h"

namespace g51 {

template <class T>
bool isLive(const T* ref) {
  return ref != nullptr && !ref->destroyed();
}

}  // namespace g51
