#pragma once
// Settings shared by the whole arcade vehicle package.
#include "platform/math/Vec.h"

namespace g51::ArcadeSettings {

/// The direction the package treats as up: cars are spawned upright against it, flip control
/// rights them toward it and the follow camera keeps its horizon level to it.
constexpr Vec3 worldUp() { return Vec3::up(); }

}  // namespace g51::ArcadeSettings
