#pragma once
// The kit scene's test ground: a grass field with an asphalt pad and its markings, the hill,
// banked bend, low-grip patch and barriers of KitTestTrackBuilder, crates and cones the car
// can push about, a few ramps and trees for scale, the simulated car driven from the
// keyboard, and the chase camera.
namespace g51 {

class Scene;
struct KitSceneParts;
struct SimVehicleSettings;

class KitWorldBuilder {
 public:
  /// The settings of the kit's car; the dashboard's rev counter is drawn from its engine.
  static SimVehicleSettings carSettings();
  static void build(Scene& scene, KitSceneParts& parts);
  /// The car alone ("KitCar" at the origin, facing +z), for a ground of another scene.
  static void buildCar(Scene& scene, KitSceneParts& parts);

 private:
  static void buildGround(Scene& scene);
  static void buildProps(Scene& scene);
  static void buildCamera(Scene& scene, KitSceneParts& parts);
};

}  // namespace g51
