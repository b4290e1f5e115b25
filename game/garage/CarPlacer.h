#pragma once
// What the garage's respawn needs of the course: a car put upright on the ground under a
// point. The drive's CourseGuard offers it; the garage finds it in the scene through this
// interface, so it needs nothing of the drive.
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject;

class CarPlacer {
 public:
  /// Puts `car` at rest, upright on the surface under `target`, facing `heading`. Returns
  /// false, leaving the car alone, when it cannot.
  virtual bool placeOnGround(SceneObject& car, const Vec3& target, const Vec3& heading) = 0;

 protected:
  ~CarPlacer() = default;
};

}  // namespace g51
