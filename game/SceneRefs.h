#pragma once
// The game's components take their object references from the scene. The garage and the
// checkpoint trial index arrays with numbers that come from the store or from their own
// counters, so every array read goes through here: an index past the end of a shorter
// array (or a negative one) gives null, and null objects are skipped.
#include <cstddef>
#include <vector>

#include "platform/core/SceneObject.h"

namespace g51 {

template <class T>
T* elementAt(const std::vector<T*>& items, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= items.size()) return nullptr;
  return items[static_cast<size_t>(index)];
}

inline void setActiveIfPresent(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace g51
