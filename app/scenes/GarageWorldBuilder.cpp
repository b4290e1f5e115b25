#include "app/scenes/GarageWorldBuilder.h"

#include <string>

#include "app/scenes/CarLook.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameSceneParts.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"

namespace g51 {

void GarageWorldBuilder::build(Scene& scene, const Course& course, GameSceneParts& parts) {
  const CourseGarage& g = course.garage;
  SceneObject& room = scene.createObject("GarageRoom");
  room.setPosition(g.position);
  room.setEulerAngles({0, g.yaw, 0});
  auto& mesh = room.addComponent<MeshRenderer>();
  mesh.mesh = "garage";
  // The room kind scales a model of kModelRoom metres; the course gives the size wanted.
  mesh.size = {g.size.x / kModelRoom.x, g.size.y / kModelRoom.y, g.size.z / kModelRoom.z};

  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const CourseGarage::Spot& spot = g.cars[static_cast<size_t>(i)];
    SceneObject& table = scene.createObject("Turntable" + n, &room);
    table.setPosition(spot.position);
    auto& tm = table.addComponent<MeshRenderer>();
    tm.mesh = "turntable";

    // The showcase camera drifts around and looks at this object, so it sits in the middle
    // of the car's body, not on the floor: the car then fills the middle of the view.
    SceneObject& car = scene.createObject("ShowcaseCar" + n);
    car.setPosition(spot.position + Vec3{0, kTurntableTop + kShowcaseCentreHeight, 0});
    car.setEulerAngles({0, spot.yaw, 0});
    SceneObject& look = scene.createObject("Look", &car);
    look.setLocalPosition({0, -kShowcaseCentreHeight, 0});
    CarLook::addVisuals(scene, look, i);
    parts.allCars[static_cast<size_t>(i)] = &car;
  }

  // The showcase camera starts in front of car 0; its drift takes over from the first step.
  SceneObject& cam = scene.createObject("IdleCam");
  cam.setPosition(parts.allCars[0]->position() + Vec3{1.0f, 0.75f, 4.0f});
  cam.lookAt(parts.allCars[0]->position());
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 60;
  camera.nearClip = 0.1f;
  camera.depth = 1;  // above the driving camera until the drive switches this object off
  parts.idleCam = &cam;
}

}  // namespace g51
