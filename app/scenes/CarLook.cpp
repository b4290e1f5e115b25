#include "app/scenes/CarLook.h"

#include <algorithm>
#include <string>

#include "platform/arcade/CarLights.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/render/CarMeshes.h"

namespace g51 {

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
  return {hi.z - lo.z, std::max(hi.y, cabinHi.y)};
}

}  // namespace g51
