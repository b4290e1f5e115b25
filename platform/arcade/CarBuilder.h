#pragma once
// Builds a car's scene objects from its settings (CarSpec). The root carries the RigidBody, two box
// colliders (chassis and roof), the VehicleEngine, the transmission, the VehicleController
// and the optional parts (DrivingAssist, FlipControl, StuntDetector,
// SteeringPresetSwitcher); a drivable car also has a PanelShiftInput, its engine note (an
// AudioSource playing "engine" and the EngineSound that tunes it) and the tag "Player", a
// chase car a ChaseDriver, the damage variant an ImpactDamage. Children: "Body", "Cabin",
// "TailLights" (MeshRenderers; CarLights on the root switches the tail lights and a chase
// car's flashing roof "Beacon") and "WheelFL", "WheelFR", "WheelRL", "WheelRR" that turn
// and steer.
// The game adds its own input bridge to the root after creating the car.
#include "platform/arcade/CarSpec.h"

namespace g51 {

class Scene;
class SceneObject;

class CarBuilder {
 public:
  static SceneObject& build(Scene& scene, const CarSpec& car);
};

}  // namespace g51
