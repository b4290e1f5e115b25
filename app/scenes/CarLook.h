#pragma once
// The look of a player car without its physics: body, cabin and four wheels as mesh
// renderers, in the car frame the renderer's car meshes use (+z forward, origin on the
// ground between the axles). The showcase cars of the garage are built from it.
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
};

}  // namespace g51
