/*
 * Assembles a car from its CarSpec: the physics body and colliders first, then engine,
 * transmission and controller, then the parts its role calls for, and last the child objects that
 * are drawn. The role decides the tag, whether a player or a ChaseDriver drives, and whether there
 * is sound, a beacon or damage. Each wheel exists twice, as a scene object to look at and as a
 * WheelSettings entry in the controller, joined by the visual pointer.
 */
#include "platform/arcade/CarBuilder.h"

#include <algorithm>

#include "platform/arcade/CarLights.h"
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
#include "platform/arcade/VehicleEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

SceneObject& CarBuilder::build(Scene& scene, const CarSpec& car) {
  Scene::Batch batch(scene);
  SceneObject& root = scene.createObject(car.name);
  if (car.role == CarRole::Drivable) root.setTag("Player");
  else root.setTag("Chaser");

  auto& body = root.addComponent<RigidBody>();
  body.mass = car.mass;
  body.centerOfMass = car.centerOfMass;
  body.inertiaScale = car.inertiaScale;
  body.angularDrag = 0.1f;
  body.drag = 0.0f;
  body.canSleep = false;  // driven cars keep their wheels working
  body.interpolate = true;
  // Continuous collision: fast enough to cross a good part of the chassis's height in one
  // step, a car could come through the thin ground; it stops on it instead. The sphere is the
  // largest round the centre of mass inside the chassis box, so the stop never holds it off.
  const Vec3 low = car.bodyCenter - car.bodySize * 0.5f, high = car.bodyCenter + car.bodySize * 0.5f;
  // Distances from the centre of mass to the six faces of the chassis box; the smallest is the
  // largest radius that fits. A box 2 x 0.6 x 4 centred at height 0.5, with the centre of mass at
  // height 0.4, gives 0.2 below and 0.4 above, so the radius is 0.2.
  const Vec3 below = car.centerOfMass - low, above = high - car.centerOfMass;
  const float inside = std::min({below.x, below.y, below.z, above.x, above.y, above.z});
  // A centre of mass outside the box makes a distance negative, and the radius is then 0.
  body.ccdSweptSphereRadius = std::max(inside, 0.0f);
  // A chassis 0.6 m high gives a threshold of 0.15 m.
  body.ccdMotionThreshold = car.bodySize.y * 0.25f;

  auto& chassis = root.addComponent<BoxCollider>();
  chassis.center = car.bodyCenter;
  chassis.size = car.bodySize;
  chassis.friction = 0.5f;
  auto& roof = root.addComponent<BoxCollider>();
  roof.center = car.cabinCenter;
  roof.size = car.cabinSize;
  roof.friction = 0.5f;

  auto& engine = root.addComponent<VehicleEngine>();
  // Assigns only the settings base of the component; the engine's other state stays as
  // constructed. The handling settings are copied into the controller the same way.
  static_cast<ArcadeEngineSettings&>(engine) = car.engine;

  if (car.continuous) {
    auto& cvt = root.addComponent<ContinuousTransmission>();
    cvt.finalDrive = car.finalDrive;
  } else {
    auto& box = root.addComponent<SteppedGearbox>();
    // A spec without ratios keeps the gearbox's own defaults instead of leaving it with no gears.
    if (!car.gearRatios.empty()) box.gearRatios = car.gearRatios;
    box.finalDrive = car.finalDrive;
    // A 6800 rpm limiter gives 6256 for shifting up and 2720 for shifting down. The gap has to
    // exceed the drop an upshift causes, or the box would hunt between gears: going from ratio 3.5
    // to 2.0 at 6256 lands near 3575, clear of the lower limit.
    box.upshiftRpm = car.engine.maxRpm * 0.92f;
    box.downshiftRpm = car.engine.maxRpm * 0.4f;
  }

  auto& vc = root.addComponent<VehicleController>();
  static_cast<HandlingSettings&>(vc) = car.handling;

  root.addComponent<DrivingAssist>();
  root.addComponent<FlipControl>().stopFlip = car.role != CarRole::Drivable;
  root.addComponent<StuntDetector>();
  root.addComponent<SteeringPresetSwitcher>();
  if (car.role == CarRole::Drivable) {
    root.addComponent<PanelShiftInput>();
    // Only the player's car is heard: a pack of chase cars would drown it.
    auto& note = root.addComponent<AudioSource>();
    note.clip = "engine";
    note.loop = true;
    root.addComponent<EngineSound>().source = &note;
  } else {
    root.addComponent<ChaseDriver>();
  }

  // Body, cabin and tail lights get no position of their own because their meshes are modelled in
  // the car frame; only the beacon and the wheels are moved.
  SceneObject& shell = scene.createObject("Body", &root);
  auto& shellMesh = shell.addComponent<MeshRenderer>();
  shellMesh.mesh = car.meshes.body;
  shellMesh.color = car.paint;
  SceneObject& cabin = scene.createObject("Cabin", &root);
  auto& cabinMesh = cabin.addComponent<MeshRenderer>();
  cabinMesh.mesh = car.meshes.cabin;
  cabinMesh.color = car.paint;

  SceneObject& tail = scene.createObject("TailLights", &root);
  auto& tailMesh = tail.addComponent<MeshRenderer>();
  tailMesh.mesh = car.meshes.lights;
  tailMesh.castShadows = false;
  auto& lamps = root.addComponent<CarLights>();
  lamps.tailLights = &tailMesh;
  if (car.role != CarRole::Drivable) {
    // A glow over the roof that flashes: red and blue on the police car, amber on the
    // wrecker, so either is known for what it is from far off.
    SceneObject& beacon = scene.createObject("Beacon", &root);
    // Puts the glow 0.15 above the cabin's top: a cabin 0.5 high centred at 1.2 gives 1.6.
    beacon.setLocalPosition({0, car.cabinCenter.y + car.cabinSize.y * 0.5f + 0.15f, car.cabinCenter.z});
    auto& glow = beacon.addComponent<MeshRenderer>();
    glow.mesh = "halo";
    glow.size = {3.0f, 3.0f, 3.0f};
    glow.castShadows = false;
    lamps.beacon = &glow;
    // The other chase role keeps the default red and blue of CarLights. Here the second amber has
    // alpha 0.1 against 0.5, so the beacon seems to pulse rather than change colour.
    if (car.role == CarRole::ChaseWithDamage) {
      lamps.beaconA = {1.0f, 0.62f, 0.1f, 0.5f};
      lamps.beaconB = {1.0f, 0.45f, 0.05f, 0.1f};
    }
  }

  // names, at and vc.wheels share one order, front pair first. The loop takes i < 2 as front, so
  // reordering one array alone would steer or brake the wrong wheels.
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const float half = car.track * 0.5f;
  // The car frame's origin is on the ground, so a wheel centre one radius up just touches it.
  const float frontY = car.frontWheel.radius, rearY = car.rearWheel.radius;
  const Vec3 at[4] = {{-half, frontY, car.frontAxleZ},
                      {half, frontY, car.frontAxleZ},
                      {-half, rearY, car.rearAxleZ},
                      {half, rearY, car.rearAxleZ}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& wo = scene.createObject(names[i], &root);
    wo.setLocalPosition(at[i]);
    auto& wm = wo.addComponent<MeshRenderer>();
    wm.mesh = car.meshes.wheel;
    const bool front = i < 2;
    // A copy, so the per-corner fields set below don't leak into the spec's settings, which both
    // wheels of an axle share.
    WheelSettings w = front ? car.frontWheel : car.rearWheel;
    w.position = at[i];
    w.steered = front;
    w.handbraked = !front;
    // All drives four wheels; otherwise the axle must match, so Rear drives only wheels 2 and 3.
    w.driven = car.drive == DriveLayout::All || (front ? car.drive == DriveLayout::Front : car.drive == DriveLayout::Rear);
    w.visual = &wo;
    vc.wheels.push_back(w);
  }

  // Comes last because it needs the body and cabin objects; the wheels and lights are not among
  // its panels.
  if (car.role == CarRole::ChaseWithDamage) {
    auto& dmg = root.addComponent<ImpactDamage>();
    dmg.panels = {&shell, &cabin};
  }
  return root;
}

}  // namespace g51
