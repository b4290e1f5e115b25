/*
 * Gives a player car its visible parts and later fits them to the car's real wheels. addVisuals
 * creates the body, cabin, lights and wheels as children of the car, and fitToWheels finds them
 * again by those names, so the names must agree in both and the visuals must come first; parts it
 * cannot find are skipped.
 */
#include "app/scenes/CarLook.h"

#include <algorithm>
#include <string>

#include "platform/arcade/CarLights.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/render/CarMeshes.h"

namespace g51 {

// The prefix is joined to a part, giving mesh names like "car.muscle.body". Any kind not listed
// falls back to the hatchback.
const char* CarLook::kindPrefix(int index) {
  switch (CarMeshes::playerCar(index)) {
    case CarKind::Muscle: return "car.muscle";
    case CarKind::Buggy: return "car.buggy";
    case CarKind::Truck: return "car.truck";
    default: return "car.hatchback";
  }
}

CarLook::Extent CarLook::addVisuals(Scene& scene, SceneObject& car, int index) {
  const CarModel model = CarMeshes::build(CarMeshes::playerCar(index));
  const std::string prefix = kindPrefix(index);
  auto part = [&](const std::string& name, const std::string& kind) -> SceneObject& {
    SceneObject& o = scene.createObject(name, &car);
    auto& m = o.addComponent<MeshRenderer>();
    m.mesh = prefix + "." + kind;
    m.color = model.paint;
    return o;
  };
  part("Body", "body");
  part("Cabin", "cabin");
  SceneObject& lights = part("TailLights", "lights");
  lights.getComponent<MeshRenderer>()->color = CarLights::kTailDim;
  lights.getComponent<MeshRenderer>()->castShadows = false;
  for (int w = 0; w < 4; ++w) {
    SceneObject& wheel = part("Wheel" + std::to_string(w), "wheel");
    wheel.setLocalPosition(model.wheelPositions[static_cast<size_t>(w)]);
    wheel.getComponent<MeshRenderer>()->color = Color::white();
  }
  Vec3 lo, hi, cabinLo, cabinHi;
  model.body.bounds(lo, hi);
  model.cabin.bounds(cabinLo, cabinHi);
  // Length is the body's alone; height is the top of the taller of body and cabin, measured from
  // the model's origin, not from its underside.
  return {hi.z - lo.z, std::max(hi.y, cabinHi.y)};
}

// Rebuilds the model to get its unfitted sizes and sets absolute positions and scales, so repeated
// calls do not add up. Wheels 0 and 1 are the front pair, 2 and 3 the rear.
void CarLook::fitToWheels(SceneObject& car, int index, const std::array<Vec3, 4>& wheelCentres, float wheelRadius) {
  const CarModel model = CarMeshes::build(CarMeshes::playerCar(index));
  const float meshFront = model.wheelPositions[0].z, meshRear = model.wheelPositions[2].z;
  const float front = (wheelCentres[0].z + wheelCentres[1].z) * 0.5f;
  const float rear = (wheelCentres[2].z + wheelCentres[3].z) * 0.5f;
  // z' = stretch * z + shift takes the mesh's axles onto the car's.
  const float stretch = meshFront != meshRear ? (front - rear) / (meshFront - meshRear) : 1.0f;
  // With mesh axles at 1.2 and -1.2 and the car's at 1.5 and -1.3, stretch is 2.8 / 2.4 = 1.167
  // and shift is 1.5 - 1.4 = 0.1; the rear then lands on -1.4 + 0.1 = -1.3.
  const float shift = front - stretch * meshFront;
  for (const char* name : {"Body", "Cabin", "TailLights"})
    if (SceneObject* part = car.findChild(name)) {
      part->setLocalPosition({0, 0, shift});
      part->setLocalScale({1, 1, stretch});
    }
  // Wheels scale evenly to stay round: a 0.36 radius on a 0.30 mesh gives 1.2.
  const float size = model.wheelRadius > 0 ? wheelRadius / model.wheelRadius : 1.0f;
  for (int w = 0; w < 4; ++w)
    if (SceneObject* wheel = car.findChild("Wheel" + std::to_string(w))) {
      wheel->setLocalPosition(wheelCentres[static_cast<size_t>(w)]);
      wheel->setLocalScale({size, size, size});
    }
}

}  // namespace g51
