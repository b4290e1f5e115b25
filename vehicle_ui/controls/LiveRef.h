#pragma once
// Scene references of the kit's widgets are plain pointers set by the scene. A removed object
// stays readable until the scene unloads, so these helpers treat "removed" like "not set":
// every widget operation that needs a reference quietly does nothing without it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace g51 {

inline bool isLive(const Component* c) { return c && !c->destroyed(); }
inline bool isLive(const SceneObject* o) { return o && !o->destroyed(); }

}  // namespace g51
