/*
 * Builds the game's cars by filling one CarSpec per car in code and handing it to
 * CarBuilder::build, which creates the objects in the given scene. Each spec function starts from
 * withTemplateTravel and then overwrites fields, so a field it leaves alone keeps the default of
 * CarSpec or of the component's settings struct. Nothing is shared between calls: every build
 * works from a fresh spec. The drivable cars' builders are also returned as a list, whose order is
 * the garage order.
 */
#include "platform/arcade/CarTemplates.h"

#include "platform/arcade/CarBuilder.h"

namespace g51 {

namespace {

// These cars were tuned on 0.14 m of bump travel and 0.18 m of droop unless they say
// otherwise; the platform tests' figures rest on that.
CarSpec withTemplateTravel() {
  // Call this before any other assignment to the spec: buggySpec and truckSpec set their own
  // travel afterwards, and the later value wins.
  CarSpec s;
  s.frontWheel.travelUp = s.rearWheel.travelUp = 0.14f;
  s.frontWheel.travelDown = s.rearWheel.travelDown = 0.18f;
  return s;
}

// Dimensions follow the car meshes (CarMeshKinds.h): wheel centres, the body shell and the
// cabin or cage, in the car frame.

CarSpec hatchbackSpec() {
  // maxRpm is not set here, so the engine keeps its component default although the torque curve
  // runs to 6800 rpm.
  CarSpec s = withTemplateTravel();
  s.name = "Hatchback";
  s.meshes = CarMeshKinds::kHatchback;
  s.paint = Color::hex("#E4573D");
  s.track = 1.6f;
  s.frontAxleZ = 1.2f;
  s.rearAxleZ = -1.2f;
  s.frontWheel.radius = s.rearWheel.radius = 0.33f;
  s.bodyCenter = {0, 0.62f, 0};
  s.bodySize = {1.66f, 0.7f, 3.66f};
  // The cabin box spans heights 0.95 to 1.45 and the body box 0.27 to 0.97, so the two overlap by
  // 0.02 m and leave no gap. Move both when changing either.
  s.cabinCenter = {0, 1.2f, -0.3f};
  s.cabinSize = {1.45f, 0.5f, 2.3f};
  // Slightly forward of the midpoint between the axles, which puts more static load on the driven
  // front wheels: (0.1 + 1.2) / 2.4 is about 54 percent.
  s.centerOfMass = {0, 0.36f, 0.1f};
  s.mass = 1050;
  s.drive = DriveLayout::Front;
  s.frontWheel.springRate = s.rearWheel.springRate = 30000;
  s.frontWheel.damping = s.rearWheel.damping = 3000;
  s.frontWheel.grip = 1.25f;
  s.rearWheel.grip = 1.2f;
  s.engine.torqueCurve = {{900, 130}, {3000, 175}, {4500, 185}, {6800, 150}};
  // Reverse and neutral come first, so first gear is index 2: 3.3 times the final drive 3.9 is
  // 12.87 overall, and top gear is 0.92 * 3.9, about 3.59. Reverse is written as a positive
  // number.
  s.gearRatios = {3.2f, 0, 3.3f, 2.1f, 1.5f, 1.15f, 0.92f};
  s.finalDrive = 3.9f;
  s.handling.maxSteerAngle = 36;
  s.handling.highSpeedSteerAngle = 10;
  s.handling.steerRate = 200;
  s.handling.brakeForce = 11000;
  s.handling.handbrakeGrip = 0.3f;
  return s;
}

// Low rear grip, a strong torque curve and a weak handbrake grip work together here to make the
// tail slide; changing one alone shifts that balance.
CarSpec muscleSpec() {
  CarSpec s = withTemplateTravel();
  s.name = "MuscleCar";
  s.meshes = CarMeshKinds::kMuscle;
  s.paint = Color::hex("#2F5DA8");
  s.track = 1.76f;
  s.frontAxleZ = 1.45f;
  s.rearAxleZ = -1.4f;
  s.frontWheel.radius = s.rearWheel.radius = 0.36f;
  s.bodyCenter = {0, 0.61f, 0};
  s.bodySize = {1.88f, 0.64f, 4.6f};
  s.cabinCenter = {0, 1.12f, -0.4f};
  s.cabinSize = {1.7f, 0.4f, 2.2f};
  s.centerOfMass = {0, 0.38f, 0};
  s.mass = 1500;
  s.drive = DriveLayout::Rear;
  s.frontWheel.springRate = s.rearWheel.springRate = 36000;
  s.frontWheel.damping = s.rearWheel.damping = 3800;
  s.frontWheel.grip = 1.2f;
  // Below the front's 1.2, so the driven axle tends to let go first.
  s.rearWheel.grip = 1.12f;
  s.engine.torqueCurve = {{900, 250}, {3000, 400}, {4500, 430}, {6500, 360}};
  // Equals the last rpm of the torque curve; move the two together.
  s.engine.maxRpm = 6500;
  s.gearRatios = {3.0f, 0, 2.9f, 1.95f, 1.4f, 1.08f, 0.85f};
  s.finalDrive = 3.5f;
  s.engine.maxBoost = 5;
  s.engine.boostThrust = 9000;
  s.handling.maxSteerAngle = 30;
  s.handling.highSpeedSteerAngle = 7;
  s.handling.brakeForce = 15000;
  s.handling.handbrakeGrip = 0.22f;
  return s;
}

// steerRate and handbrakeGrip are not set, so they stay at the HandlingSettings defaults.
CarSpec buggySpec() {
  CarSpec s = withTemplateTravel();
  s.name = "Buggy";
  s.meshes = CarMeshKinds::kBuggy;
  s.paint = Color::hex("#8CC63F");
  s.track = 1.9f;
  s.frontAxleZ = 1.1f;
  s.rearAxleZ = -1.05f;
  s.frontWheel.radius = s.rearWheel.radius = 0.45f;
  s.bodyCenter = {0, 0.66f, 0};
  s.bodySize = {1.44f, 0.5f, 3.0f};
  s.cabinCenter = {0, 1.25f, -0.05f};
  s.cabinSize = {1.25f, 0.65f, 1.1f};
  s.centerOfMass = {0, 0.45f, 0};
  s.mass = 850;
  s.drive = DriveLayout::All;
  // Replaces the 0.14 and 0.18 m set by withTemplateTravel, giving 0.52 m of travel in total
  // instead of 0.32 m.
  s.frontWheel.travelUp = s.rearWheel.travelUp = 0.22f;
  s.frontWheel.travelDown = s.rearWheel.travelDown = 0.3f;
  // Soft for the weight too: 20000 over 850 kg is about 23.5 per kg, against 28.6 for the
  // hatchback.
  s.frontWheel.springRate = s.rearWheel.springRate = 20000;
  s.frontWheel.damping = s.rearWheel.damping = 2300;
  s.frontWheel.grip = 1.25f;
  s.rearWheel.grip = 1.22f;
  s.engine.torqueCurve = {{900, 140}, {3500, 190}, {5500, 180}, {7200, 140}};
  s.engine.maxRpm = 7200;
  // gearRatios stays empty because that list describes a stepped gearbox; the final drive below is
  // still set.
  s.continuous = true;
  s.finalDrive = 4.2f;
  s.handling.maxSteerAngle = 34;
  s.handling.highSpeedSteerAngle = 10;
  s.handling.brakeForce = 9500;
  return s;
}

// Nearly every group of settings is overridden here, since the mass is far from the other cars'.
// Spring rate, damping and brake force have to follow if the mass changes.
CarSpec truckSpec() {
  CarSpec s = withTemplateTravel();
  s.name = "Truck";
  s.meshes = CarMeshKinds::kTruck;
  s.paint = Color::hex("#2A9D8F");
  s.track = 1.92f;
  s.frontAxleZ = 1.75f;
  s.rearAxleZ = -1.55f;
  s.frontWheel.radius = s.rearWheel.radius = 0.5f;
  s.bodyCenter = {0, 0.95f, 0};
  s.bodySize = {2.08f, 0.74f, 5.2f};
  // The cabin box sits over the front axle, from z 0.85 to 2.55, just inside the body's front end
  // at 2.6.
  s.cabinCenter = {0, 1.95f, 1.7f};
  s.cabinSize = {1.95f, 1.1f, 1.7f};
  s.centerOfMass = {0, 0.62f, 0.2f};
  s.inertiaScale = {1.1f, 1.0f, 1.2f};
  s.mass = 2600;
  s.drive = DriveLayout::Rear;
  s.frontWheel.travelUp = s.rearWheel.travelUp = 0.16f;
  s.frontWheel.travelDown = s.rearWheel.travelDown = 0.2f;
  s.frontWheel.springRate = s.rearWheel.springRate = 65000;
  s.frontWheel.damping = s.rearWheel.damping = 7000;
  s.frontWheel.grip = 1.1f;
  // The only template with more grip at the rear than at the front, which favours running wide
  // over spinning.
  s.rearWheel.grip = 1.12f;
  s.engine.torqueCurve = {{700, 600}, {2000, 850}, {3500, 800}, {4800, 600}};
  // Idle and maximum rpm match the first and last points of the torque curve, so the whole curve
  // is in use.
  s.engine.idleRpm = 700;
  s.engine.maxRpm = 4800;
  s.gearRatios = {3.6f, 0, 4.0f, 2.6f, 1.75f, 1.25f, 0.95f};
  s.finalDrive = 4.1f;
  s.handling.maxSteerAngle = 28;
  s.handling.highSpeedSteerAngle = 6;
  s.handling.steerRate = 110;
  s.handling.brakeForce = 26000;
  s.handling.handbrakeGrip = 0.45f;
  s.handling.downforce = 2.0f;
  s.handling.airDrag = 0.6f;
  return s;
}

// Leaves gearRatios empty, which selects the gearbox's own ratios, and keeps the default steering.
// Its speed in a chase is also bounded by ChaseLogic, which works from the target's top speed.
CarSpec policeSpec() {
  CarSpec s = withTemplateTravel();
  s.name = "ChaseCar";
  s.role = CarRole::Chase;
  s.meshes = CarMeshKinds::kPolice;
  s.paint = Color::hex("#1D1F24");
  s.track = 1.68f;
  s.frontAxleZ = 1.35f;
  s.rearAxleZ = -1.35f;
  s.frontWheel.radius = s.rearWheel.radius = 0.34f;
  s.bodyCenter = {0, 0.6f, 0};
  s.bodySize = {1.76f, 0.64f, 4.4f};
  s.cabinCenter = {0, 1.17f, -0.2f};
  s.cabinSize = {1.6f, 0.5f, 2.3f};
  s.centerOfMass = {0, 0.37f, 0};
  s.mass = 1400;
  s.drive = DriveLayout::Rear;
  s.frontWheel.springRate = s.rearWheel.springRate = 34000;
  s.frontWheel.damping = s.rearWheel.damping = 3600;
  s.frontWheel.grip = 1.22f;
  s.rearWheel.grip = 1.18f;
  s.engine.torqueCurve = {{900, 230}, {3000, 330}, {4500, 340}, {6500, 290}};
  s.engine.maxRpm = 6500;
  s.finalDrive = 3.6f;
  s.handling.brakeForce = 14000;
  return s;
}

// Shares the gearing and steering defaults of policeSpec, but the role asks for the damage variant
// and all four wheels drive.
CarSpec interceptorSpec() {
  CarSpec s = withTemplateTravel();
  s.name = "ChaseCarDamage";
  s.role = CarRole::ChaseWithDamage;
  s.meshes = CarMeshKinds::kInterceptor;
  s.paint = Color::hex("#3A3F47");
  s.track = 1.84f;
  s.frontAxleZ = 1.45f;
  s.rearAxleZ = -1.4f;
  s.frontWheel.radius = s.rearWheel.radius = 0.4f;
  s.bodyCenter = {0, 0.78f, 0};
  s.bodySize = {1.9f, 0.72f, 4.5f};
  s.cabinCenter = {0, 1.47f, -0.35f};
  s.cabinSize = {1.75f, 0.66f, 3.3f};
  s.centerOfMass = {0, 0.5f, 0};
  s.mass = 1900;
  s.drive = DriveLayout::All;
  s.frontWheel.springRate = s.rearWheel.springRate = 45000;
  s.frontWheel.damping = s.rearWheel.damping = 5000;
  s.frontWheel.grip = 1.2f;
  s.rearWheel.grip = 1.2f;
  s.engine.torqueCurve = {{900, 300}, {3000, 450}, {4500, 460}, {6000, 380}};
  s.engine.maxRpm = 6000;
  s.finalDrive = 3.7f;
  // A value above zero is what makes ChaseDriver report canBoost, so ChaseLogic may boost once the
  // target is more than 50 m away and nearly straight ahead.
  s.engine.maxBoost = 3;
  s.engine.boostThrust = 7000;
  s.handling.brakeForce = 18000;
  return s;
}

}  // namespace

// These functions share the signature of Scene::Builder, because drivable() stores pointers to
// some of them.
SceneObject& CarTemplates::hatchback(Scene& scene) { return CarBuilder::build(scene, hatchbackSpec()); }
SceneObject& CarTemplates::muscleCar(Scene& scene) { return CarBuilder::build(scene, muscleSpec()); }
SceneObject& CarTemplates::buggy(Scene& scene) { return CarBuilder::build(scene, buggySpec()); }
SceneObject& CarTemplates::truck(Scene& scene) { return CarBuilder::build(scene, truckSpec()); }
SceneObject& CarTemplates::chaseCar(Scene& scene) { return CarBuilder::build(scene, policeSpec()); }
SceneObject& CarTemplates::chaseCarDamage(Scene& scene) { return CarBuilder::build(scene, interceptorSpec()); }

// The position in this list is the garage index, so reordering changes which car an index means.
// Keep the length equal to kDrivableCount. Chase cars stay out, as they are not for the player to
// pick.
std::vector<Scene::Builder> CarTemplates::drivable() {
  return {&CarTemplates::hatchback, &CarTemplates::muscleCar, &CarTemplates::buggy, &CarTemplates::truck};
}

}  // namespace g51
