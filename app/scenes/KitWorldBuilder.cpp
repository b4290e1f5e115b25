#include "app/scenes/KitWorldBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "app/scenes/CarLook.h"
#include "app/scenes/KitFollowCamera.h"
#include "app/scenes/KitSceneParts.h"
#include "app/scenes/KitTestTrackBuilder.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Camera.h"
#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "platform/vehicle_sim/SimVehicleReset.h"
#include "platform/vehicle_sim/SimWheelVisuals.h"
#include "platform/vehicle_sim/TelemetryDisplay.h"
#include "vehicle_ui/controls/PauseVehicle.h"

namespace g51 {

namespace {

SceneObject& prop(Scene& scene, SceneObject* parent, const std::string& name, const std::string& mesh, Vec3 pos,
                  Vec3 size, Color color, float yawDeg = 0) {
  SceneObject& o = scene.createObject(name, parent);
  o.setPosition(pos);
  o.setEulerAngles({0, yawDeg, 0});
  auto& m = o.addComponent<MeshRenderer>();
  m.mesh = mesh;
  m.size = size;
  m.color = color;
  return o;
}

/// A loose object the car shoves aside: a body with a box shape matching its look (the
/// box and cylinder meshes are centred on their object, as the collider is).
void pushable(SceneObject& o, Vec3 size, float massKg) {
  auto& body = o.addComponent<RigidBody>();
  body.mass = massKg;
  body.drag = 0.2f;
  body.angularDrag = 0.3f;
  o.addComponent<BoxCollider>().size = size;
}

}  // namespace

SimVehicleSettings KitWorldBuilder::carSettings() {
  SimVehicleSettings s;
  s.gearboxType = GearboxType::Automatic;
  s.clutchType = ClutchType::TorqueConverter;
  s.startRunning = false;  // the ignition key starts it
  return s;
}

void KitWorldBuilder::build(Scene& scene, KitSceneParts& parts) {
  buildGround(scene);
  KitTestTrackBuilder::build(scene);
  buildProps(scene);
  buildCar(scene, parts);
  buildCamera(scene, parts);
}

void KitWorldBuilder::buildGround(Scene& scene) {
  // Boxes are centred on their object: the grass top is at y = 0.
  SceneObject& field = prop(scene, nullptr, "Ground", "box", {0, -0.25f, 0}, {600, 0.5f, 600}, Color::hex("#5E8C4A"));
  field.addComponent<BoxCollider>().size = {600, 0.5f, 600};
  // The pad and its paint sit a hair above the grass so they never fight for the same pixels.
  prop(scene, nullptr, "TestPad", "box", {0, -0.1f, 40}, {120, 0.21f, 200}, Color::hex("#4A4E55"));
  SceneObject& marks = scene.createObject("Markings");
  const Color white = Color::hex("#F2F2F2"), yellow = Color::hex("#F2D13A");
  // Start line, a lane down the middle and a skid circle for steering tests.
  prop(scene, &marks, "StartLine", "box", {0, 0.012f, 4}, {8, 0.02f, 0.4f}, white);
  for (int i = 0; i < 12; ++i)
    prop(scene, &marks, "LaneMark" + std::to_string(i), "box", {0, 0.012f, 14.0f + 12.0f * static_cast<float>(i)},
         {0.25f, 0.02f, 5}, white);
  for (int i = 0; i < 16; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 16;
    // Each dash lies along the circle: its long side (z) turned onto the tangent.
    prop(scene, &marks, "CircleMark" + std::to_string(i), "box",
         {-32 + std::cos(a) * 18, 0.012f, 70 + std::sin(a) * 18}, {0.3f, 0.02f, 3}, yellow, -a * kRadToDeg);
  }
}

void KitWorldBuilder::buildProps(Scene& scene) {
  // A wall of crates at the end of the lane and a slalom of cones beside it.
  int crate = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4 - row; ++col) {
      const Vec3 size{1.2f, 1.2f, 1.2f};
      SceneObject& o = prop(scene, nullptr, "Crate" + std::to_string(crate++), "box",
                            {-2.1f + 1.25f * static_cast<float>(col) + 0.62f * static_cast<float>(row),
                             0.6f + 1.2f * static_cast<float>(row), 95},
                            size, Color::hex(row % 2 == 0 ? "#B5834A" : "#9C6B3A"));
      pushable(o, size, 40);
    }
  for (int i = 0; i < 8; ++i) {
    const Vec3 size{0.45f, 0.8f, 0.45f};
    SceneObject& cone = prop(scene, nullptr, "Cone" + std::to_string(i), "cylinder",
                             {24, 0.4f, 20.0f + 9.0f * static_cast<float>(i)}, size, Color::hex("#F26A1B"));
    pushable(cone, size, 4);
  }
  // Ramps and scenery, off the pad: the ramps are only scenery (no collider), trees for scale.
  prop(scene, nullptr, "Ramp0", "ramp", {-48, 0, 20}, {5, 1.6f, 10}, Color::white(), 90);
  prop(scene, nullptr, "Ramp1", "ramp", {48, 0, 110}, {5, 1.2f, 8}, Color::white(), -90);
  prop(scene, nullptr, "Ramp2", "ramp", {0, 0, 150}, {6, 2.0f, 12}, Color::white(), 180);
  for (int i = 0; i < 14; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    prop(scene, nullptr, "Tree" + std::to_string(i), "tree",
         {side * (70.0f + 6.0f * static_cast<float>(i % 3)), 0, -40.0f + 18.0f * static_cast<float>(i)}, {1, 1, 1},
         Color::white());
  }
}

void KitWorldBuilder::buildCar(Scene& scene, KitSceneParts& parts) {
  SceneObject& car = scene.createObject("KitCar");
  car.setPosition({0, 0, 0});
  car.setTag("Player");
  parts.vehicleObject = &car;
  parts.vehicle = &car.addComponent<SimVehicle>(carSettings());
  // The controller starts as the settings do: automatic gearbox with a torque converter.
  auto& controller = car.addComponent<SimVehicleController>();
  controller.gearboxType = SimVehicleController::kGearboxAutomatic;
  controller.clutchType = SimVehicleController::kClutchTorqueConverter;
  controller.engineCanStall = true;
  parts.controller = &controller;
  parts.keyboard = &car.addComponent<SimKeyboardInput>();
  parts.keyboard->vehicle = parts.vehicle;
  car.addComponent<SimVehicleReset>().heightIncrement = 0.5f;
  parts.pause = &car.addComponent<PauseVehicle>();
  parts.telemetry = &car.addComponent<TelemetryDisplay>();
  parts.telemetry->vehicle = parts.vehicle;
  // The physics world carries the car on its suspension rays: it climbs and rolls down the
  // slope, leans into the banked bend and stops at the barriers. The vehicle sets the body's
  // mass and centre of gravity from its settings.
  auto& body = car.addComponent<RigidBody>();
  body.canSleep = false;
  body.interpolate = true;
  auto& shape = car.addComponent<BoxCollider>();
  shape.size = {1.8f, 1.2f, 4.1f};
  shape.center = {0, 0.75f, 0};
  // The hatchback's look on the simulated car's wheelbase, track and tyres, its wheels on
  // the simulation's suspension.
  CarLook::addVisuals(scene, car, 0);
  std::array<Vec3, 4> wheelCentres;
  for (int w = 0; w < 4; ++w) wheelCentres[static_cast<size_t>(w)] = parts.vehicle->chassis().wheelRestPosition(w);
  CarLook::fitToWheels(car, 0, wheelCentres, static_cast<float>(parts.vehicle->model().settings().tyre.radius));
  auto& wheels = car.addComponent<SimWheelVisuals>();
  wheels.vehicle = parts.vehicle;
  for (int w = 0; w < 4; ++w) wheels.wheels[static_cast<size_t>(w)] = car.findChild("Wheel" + std::to_string(w));
}

void KitWorldBuilder::buildCamera(Scene& scene, KitSceneParts& parts) {
  SceneObject& cam = scene.createObject("KitCamera");
  cam.setPosition({0, 3.0f, -8.0f});
  cam.lookAt({0, -0.3f, 0});
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 60;
  camera.farClip = 800;
  parts.camera = &camera;
  cam.addComponent<KitFollowCamera>().target = parts.vehicleObject;
}

}  // namespace g51
