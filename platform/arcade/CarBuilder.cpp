#include "platform/arcade/CarBuilder.h"

#include "platform/arcade/ChaseDriver.h"
#include "platform/arcade/ContinuousTransmission.h"
#include "platform/arcade/DrivingAssist.h"
#include "platform/arcade/EngineSound.h"
#include "platform/arcade/FlipControl.h"
#include "platform/arcade/ImpactDamage.h"
#include "platform/arcade/PanelShiftInput.h"
#include "platform/arcade/SteeringPresetSwitcher.h"
#include "platform/arcade/SteppedGearbox.h"
#include "platform/arcade/StuntDetector.h"
#include "platform/arcade/VehicleController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

SceneObject& CarBuilder::build(Scene& scene, const CarSpec& spec) {
  scene.beginBatch();
  SceneObject& root = scene.createObject(spec.name);
  if (spec.role == CarRole::Drivable) root.setTag("Player");
  else root.setTag("Chaser");

  auto& body = root.addComponent<RigidBody>();
  body.mass = spec.mass;
  body.centerOfMass = spec.centerOfMass;
  body.inertiaScale = spec.inertiaScale;
  body.angularDrag = 0.1f;
  body.drag = 0.0f;
  body.canSleep = false;  // driven cars keep their wheels working
  body.interpolate = true;

  auto& chassis = root.addComponent<BoxCollider>();
  chassis.center = spec.bodyCenter;
  chassis.size = spec.bodySize;
  chassis.friction = 0.5f;
  auto& roof = root.addComponent<BoxCollider>();
  roof.center = spec.cabinCenter;
  roof.size = spec.cabinSize;
  roof.friction = 0.5f;

  auto& engine = root.addComponent<VehicleEngine>();
  if (!spec.torqueCurve.empty()) engine.torqueCurve = spec.torqueCurve;
  engine.idleRpm = spec.idleRpm;
  engine.maxRpm = spec.maxRpm;
  engine.maxBoost = spec.maxBoost;
  engine.boostThrust = spec.boostThrust;

  if (spec.continuous) {
    auto& cvt = root.addComponent<ContinuousTransmission>();
    cvt.finalDrive = spec.finalDrive;
  } else {
    auto& box = root.addComponent<SteppedGearbox>();
    if (!spec.gearRatios.empty()) box.gearRatios = spec.gearRatios;
    box.finalDrive = spec.finalDrive;
    box.upshiftRpm = spec.maxRpm * 0.92f;
    box.downshiftRpm = spec.maxRpm * 0.4f;
  }

  auto& vc = root.addComponent<VehicleController>();
  vc.maxSteerAngle = spec.maxSteerAngle;
  vc.highSpeedSteerAngle = spec.highSpeedSteerAngle;
  vc.steerRate = spec.steerRate;
  vc.brakeForce = spec.brakeForce;
  vc.handbrakeGrip = spec.handbrakeGrip;
  vc.downforce = spec.downforce;
  vc.airDrag = spec.airDrag;

  root.addComponent<DrivingAssist>();
  root.addComponent<FlipControl>().stopFlip = spec.role != CarRole::Drivable;
  root.addComponent<StuntDetector>();
  root.addComponent<SteeringPresetSwitcher>();
  if (spec.role == CarRole::Drivable) {
    root.addComponent<PanelShiftInput>();
    // Only the player's car is heard: a pack of chase cars would drown it.
    auto& note = root.addComponent<AudioSource>();
    note.clip = "engine";
    note.loop = true;
    root.addComponent<EngineSound>().source = &note;
  } else {
    root.addComponent<ChaseDriver>();
  }

  SceneObject& shell = scene.createObject("Body", &root);
  auto& shellMesh = shell.addComponent<MeshRenderer>();
  shellMesh.mesh = spec.meshes.body;
  shellMesh.color = spec.paint;
  SceneObject& cabin = scene.createObject("Cabin", &root);
  auto& cabinMesh = cabin.addComponent<MeshRenderer>();
  cabinMesh.mesh = spec.meshes.cabin;
  cabinMesh.color = spec.paint;

  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const float half = spec.track * 0.5f;
  const Vec3 at[4] = {{-half, spec.wheelRadius, spec.frontAxleZ},
                      {half, spec.wheelRadius, spec.frontAxleZ},
                      {-half, spec.wheelRadius, spec.rearAxleZ},
                      {half, spec.wheelRadius, spec.rearAxleZ}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& wo = scene.createObject(names[i], &root);
    wo.setLocalPosition(at[i]);
    auto& wm = wo.addComponent<MeshRenderer>();
    wm.mesh = spec.meshes.wheel;
    WheelSettings w;
    w.position = at[i];
    w.radius = spec.wheelRadius;
    w.travelUp = spec.travelUp;
    w.travelDown = spec.travelDown;
    w.springRate = spec.springRate;
    w.damping = spec.damping;
    const bool front = i < 2;
    w.grip = front ? spec.frontGrip : spec.rearGrip;
    w.steered = front;
    w.handbraked = !front;
    w.driven = spec.drive == DriveLayout::All || (front ? spec.drive == DriveLayout::Front : spec.drive == DriveLayout::Rear);
    w.visual = &wo;
    vc.wheels.push_back(w);
  }

  if (spec.role == CarRole::ChaseWithDamage) {
    auto& dmg = root.addComponent<ImpactDamage>();
    dmg.panels = {&shell, &cabin};
  }
  scene.endBatch();
  return root;
}

}  // namespace g51
