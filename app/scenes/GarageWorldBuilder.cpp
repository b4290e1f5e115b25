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
  mesh.size = g.size;
  mesh.color = Color::hex("#D9D4CC");

  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const CourseGarage::Spot& spot = g.cars[static_cast<size_t>(i)];
    SceneObject& table = scene.createObject("Turntable" + n, &room);
    table.setPosition(spot.position);
    auto& tm = table.addComponent<MeshRenderer>();
    tm.mesh = "turntable";
    tm.size = {kTurntableRadius * 2, kTurntableTop, kTurntableRadius * 2};
    tm.color = Color::hex("#5A6270");

    SceneObject& car = scene.createObject("ShowcaseCar" + n);
    car.setPosition(spot.position + Vec3{0, kTurntableTop, 0});
    car.setEulerAngles({0, spot.yaw, 0});
    CarLook::addVisuals(scene, car, i);
    parts.allCars[static_cast<size_t>(i)] = &car;
  }

  // The showcase camera starts in front of car 0; its drift takes over from the first step.
  SceneObject& cam = scene.createObject("IdleCam");
  const Vec3 first = g.cars[0].position;
  cam.setPosition(first + Vec3{1.5f, 1.0f, 4.5f});
  cam.lookAt(first + Vec3{0, 0.6f, 0});
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 50;
  camera.nearClip = 0.1f;
  camera.depth = 1;  // above the driving camera until the drive switches this object off
  parts.idleCam = &cam;
}

}  // namespace g51
