#pragma once
// Everything that makes one car template: dimensions (matching its mesh), mass, engine,
// transmission and handling. The templates fill one per car; CarBuilder turns it into
// scene objects.
#include <string>
#include <vector>

#include "platform/arcade/CarMeshKinds.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace g51 {

enum class DriveLayout { Front, Rear, All };
enum class CarRole { Drivable, Chase, ChaseWithDamage };

struct CarSpec {
  std::string name;              ///< the root object's name
  CarMeshNames meshes;
  Color paint;
  CarRole role = CarRole::Drivable;

  // Geometry, car frame (metres).
  float track = 1.6f;            ///< between the left and right wheel centres
  float frontAxleZ = 1.2f, rearAxleZ = -1.2f;
  float wheelRadius = 0.33f;
  Vec3 bodyCenter{0, 0.6f, 0}, bodySize{1.7f, 0.65f, 3.7f};    ///< the chassis box
  Vec3 cabinCenter{0, 1.2f, -0.3f}, cabinSize{1.5f, 0.5f, 1.9f};  ///< the roof box
  Vec3 centerOfMass{0, 0.38f, 0};
  Vec3 inertiaScale{1, 1, 1};

  float mass = 1100;             ///< kg
  DriveLayout drive = DriveLayout::Front;
  float travelUp = 0.14f, travelDown = 0.18f;
  float springRate = 32000, damping = 3400;  ///< per wheel
  float frontGrip = 1.15f, rearGrip = 1.1f;

  // Engine and transmission.
  std::vector<VehicleEngine::TorquePoint> torqueCurve;
  float idleRpm = 900, maxRpm = 6800;
  float maxBoost = 0, boostThrust = 0;
  bool continuous = false;       ///< CVT instead of a stepped gearbox
  std::vector<float> gearRatios; ///< stepped: reverse, neutral, forward...
  float finalDrive = 3.6f;

  // Handling.
  float maxSteerAngle = 32, highSpeedSteerAngle = 8, steerRate = 160;
  float brakeForce = 12000;
  float handbrakeGrip = 0.35f;
  float downforce = 1.5f, airDrag = 0.42f;
};

}  // namespace g51
