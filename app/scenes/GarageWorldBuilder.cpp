#include "app/scenes/GarageWorldBuilder.h"

#include <algorithm>
#include <cmath>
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
  mesh.castShadows = false;  // a closed room would shut the sun out of itself
  // The room kind scales a model of kModelRoom metres; the course gives the size wanted.
  mesh.size = {g.size.x / kModelRoom.x, g.size.y / kModelRoom.y, g.size.z / kModelRoom.z};

  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const CourseGarage::Spot& spot = g.cars[static_cast<size_t>(i)];
    SceneObject& table = scene.createObject("Turntable" + n, &room);
    table.setPosition(spot.position);
    auto& tm = table.addComponent<MeshRenderer>();
    tm.mesh = "turntable";
    // A disc flat on the floor throws no shadow anyone sees; as a receiver it takes the car's.
    tm.castShadows = false;
    // A spotlight over each turntable and its beam down onto the car.
    const float lampY = g.size.y - 0.05f;
    SceneObject& lamp = scene.createObject("Spotlight", &table);
    lamp.setLocalPosition({0, lampY, 0});
    lamp.addComponent<MeshRenderer>().mesh = "spotlamp";
    SceneObject& beam = scene.createObject("Beam", &table);
    auto& bm = beam.addComponent<MeshRenderer>();
    bm.mesh = "lightcone";
    bm.size = {kBeamRadius * 2, lampY - 0.55f, kBeamRadius * 2};
    bm.color = Color{1.0f, 0.93f, 0.75f, 0.07f};
    bm.castShadows = false;

    // The showcase camera drifts 3 to 5 m in front of this object and looks at it. So it
    // stands inside the car's height, and as far toward the camera from the car as a bigger
    // car needs to fit the view: the car on its turntable stays where it is.
    SceneObject& car = scene.createObject("ShowcaseCar" + n);
    const Quat turn = Quat::euler(0, spot.yaw, 0);
    car.setRotation(turn);
    SceneObject& look = scene.createObject("Look", &car);
    const CarLook::Extent size = CarLook::addVisuals(scene, look, i);
    const float fit = std::max(size.length, size.height * 1.6f) * kViewDistancePerSize;
    const Vec3 towardCamera = Vec3{0.25f, 0, 1}.normalized() * std::max(0.0f, fit - kCameraDistance);
    const Vec3 standing = spot.position + Vec3{0, kTurntableTop, 0};
    car.setPosition(standing + Vec3{0, size.height * kLookHeight, 0} + towardCamera);
    look.setLocalPosition(turn.inverse() * (standing - car.position()));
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
  // It drifts only inside the room: what lies outside the walls is never drawn from it.
  const float c = std::fabs(std::cos(g.yaw * kDegToRad)), sn = std::fabs(std::sin(g.yaw * kDegToRad));
  camera.roomHalfSize = Vec3{c * g.size.x + sn * g.size.z, g.size.y, sn * g.size.x + c * g.size.z} * 0.5f;
  camera.roomCentre = g.position + Vec3{0, g.size.y * 0.5f, 0};
  parts.idleCam = &cam;
}

}  // namespace g51
