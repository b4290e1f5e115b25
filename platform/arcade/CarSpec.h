#pragma once
// Everything that makes one car: dimensions (matching its mesh), mass, engine, transmission
// and handling. The game reads one per car from its car file (assets/cars.json); CarBuilder
// turns it into scene objects. The engine, handling and wheel values are the components' own
// settings structs, so each default lives in one place: the component's.
#include <string>
#include <vector>

#include "platform/arcade/CarMeshKinds.h"
#include "platform/arcade/ArcadeEngineSettings.h"
#include "platform/arcade/HandlingSettings.h"
#include "platform/arcade/Transmission.h"
#include "platform/arcade/VehicleWheel.h"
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

  // Geometry, car frame (metres). The wheels' radius is in frontWheel and rearWheel.
  float track = 1.6f;            ///< between the left and right wheel centres
  float frontAxleZ = 1.2f, rearAxleZ = -1.2f;
  Vec3 bodyCenter{0, 0.6f, 0}, bodySize{1.7f, 0.65f, 3.7f};    ///< the chassis box
  Vec3 cabinCenter{0, 1.2f, -0.3f}, cabinSize{1.5f, 0.5f, 1.9f};  ///< the roof box
  Vec3 centerOfMass{0, 0.38f, 0};
  Vec3 inertiaScale{1, 1, 1};

  float mass = 1100;             ///< kg
  DriveLayout drive = DriveLayout::Front;
  /// Radius, suspension and grip of a front and of a rear wheel. Where each wheel sits and
  /// whether it steers, drives or locks on the handbrake the builder works out.
  WheelSettings frontWheel, rearWheel;

  ArcadeEngineSettings engine;
  bool continuous = false;       ///< CVT instead of a stepped gearbox
  std::vector<float> gearRatios; ///< stepped: reverse, neutral, forward...; empty: the gearbox's own
  float finalDrive = Transmission::kDefaultFinalDrive;

  HandlingSettings handling;
};

}  // namespace g51
