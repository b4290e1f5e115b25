#pragma once
// The tuning of every car, read from assets/cars.json: the four drivable cars in garage order,
// then the chase car and the wrecker. Each entry holds everything that makes the car (its
// dimensions, matching its mesh, mass, engine, gears and handling); every field is required
// and checked, so a wrong or missing value stops the start-up with a message naming it
// ("cars.json: cars[2].springRate: must be greater than 0") instead of a car built from a
// default somewhere else.
//
// The file:
//   {"format": "garage51-cars", "version": 1, "cars": [ENTRY x 6]}
//   ENTRY: name, garageName, blurb, role ("drivable" | "chase" | "chaseDamage"), meshes
//          ("hatchback" | "muscle" | "buggy" | "truck" | "police" | "interceptor"), paint
//          ("#RRGGBB"), track, frontAxleZ, rearAxleZ, wheelRadius, bodyCenter, bodySize,
//          cabinCenter, cabinSize, centerOfMass, inertiaScale ([x, y, z]), mass, drive
//          ("front" | "rear" | "all"), travelUp, travelDown, springRate, damping, frontGrip,
//          rearGrip, offRoadGrip (0..1, the share of the grass's grip loss the tyres shrug off),
//          torqueCurve ([[rpm, Nm], ...]), idleRpm, maxRpm, maxBoost, boostThrust,
//          transmission ("stepped" | "continuous"), gearRatios ([reverse, 0, first, ...],
//          stepped only), finalDrive, maxSteerAngle, highSpeedSteerAngle, steerRate,
//          brakeForce, handbrakeGrip, downforce, airDrag
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/arcade/CarSpec.h"

namespace g51 {

class CarCatalogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CarCatalog {
  static constexpr int kDrivable = 4;
  static constexpr int kChase = 4, kChaseDamage = 5;  ///< indices of the chase cars

  std::vector<CarSpec> cars;              ///< drivable 0..3, then chase and chaseDamage
  std::vector<std::string> garageNames;   ///< as the garage and the drive buttons show them
  std::vector<std::string> blurbs;        ///< one line under the name in the garage

  static CarCatalog parse(const std::string& text, const std::string& source);
  static CarCatalog load(const std::string& path);
  /// assets/cars.json of this build, or the file named by GARAGE51_CARS.
  static std::string defaultPath();
};

}  // namespace g51
