#pragma once
// The look of a player car without its physics: body, cabin and four wheels as mesh
// renderers, in the car frame the renderer's car meshes use (+z forward, origin on the
// ground between the axles). The showcase cars of the garage are built from it.
#include <array>

#include "platform/math/Vec.h"

namespace g51 {

class Scene;
class SceneObject;

class CarLook {
 public:
  /// How big a car looks, m.
  struct Extent {
    float length = 4;  ///< nose to tail
    float height = 1.5f;  ///< ground to roof
  };
  /// Adds children "Body", "Cabin", "TailLights" and "Wheel0".."Wheel3" to `car` for garage slot `index`
  /// (0..3; anything else looks like car 0).
  static Extent addVisuals(Scene& scene, SceneObject& car, int index);
  /// The mesh kind prefix of slot `index`: "car.hatchback", "car.muscle", ...
  static const char* kindPrefix(int index);
  /// Fits the look that addVisuals() gave `car` (slot `index`) to a car whose wheel centres at
  /// rest are `wheelCentres` (FL, FR, RL, RR, car frame, m) with tyres of `wheelRadius` m: the
  /// body, cabin and lights are stretched along the car so their wheel arches come over those
  /// axles, and each wheel goes to its centre, sized to the tyre.
  static void fitToWheels(SceneObject& car, int index, const std::array<Vec3, 4>& wheelCentres, float wheelRadius);
};

}  // namespace g51
