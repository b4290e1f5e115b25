#pragma once
// How the instrument kit tests the references the scene gave it: a reference that was never
// set, or whose object or component has been removed since, counts as missing, and the
// operation that needs it quietly does nothing.

namespace g51 {

template <class T>
bool present(const T* ref) {
  return ref != nullptr && !ref->destroyed();
}

}  // namespace g51
