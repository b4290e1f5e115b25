#pragma once
// Everything a simulated vehicle is built from, as plain values. validate() checks the
// whole set (each part's own checks plus how the parts fit together) and is run by the
// model's constructor, so a bad value fails at once with a message naming it.
#include <cstddef>

#include "platform/vehicle_sim/Abs.h"
#include "platform/vehicle_sim/Asr.h"
#include "platform/vehicle_sim/Brakes.h"
#include "platform/vehicle_sim/Chassis.h"
#include "platform/vehicle_sim/Clutch.h"
#include "platform/vehicle_sim/Driveline.h"
#include "platform/vehicle_sim/Engine.h"
#include "platform/vehicle_sim/Esc.h"
#include "platform/vehicle_sim/Gearbox.h"
#include "platform/vehicle_sim/Retarder.h"
#include "platform/vehicle_sim/SteeringAid.h"
#include "platform/vehicle_sim/Suspension.h"
#include "platform/vehicle_sim/Tcs.h"
#include "platform/vehicle_sim/Tyre.h"

namespace g51 {

struct SimVehicleSettings {
  ChassisSettings chassis;
  EngineSettings engine;
  ClutchSettings clutch;
  GearboxSettings gearbox;
  DrivelineSettings driveline;
  TyreSettings tyre;
  BrakeSettings brakes;
  RetarderSettings retarder;
  AbsSettings abs;
  TcsSettings tcs;
  EscSettings esc;
  AsrSettings asr;
  SteeringAidSettings steeringAid;
  SuspensionSettings suspension;  ///< used when the physics world carries the body

  // The controller's starting configuration; the controller may change it while driving.
  GearboxType gearboxType = GearboxType::Automatic;
  ClutchType clutchType = ClutchType::TorqueConverter;

  double integrationStep = 0.002;   ///< s; a physics step runs as many of these as fit
  int maxSubsteps = 100;            ///< integration steps per physics step at most
  int solverIterations = 12;        ///< passes over the drivetrain and tyre rows per step
  double parkLockTorque = 8000;     ///< Nm the parking lock holds on the output shaft
  double grip = 1.0;                ///< ground friction multiplier (1 dry tarmac, ~0.3 snow)
  bool startRunning = false;        ///< start with the key on and the engine idling

  std::size_t inputItems = 16;      ///< bus channel sizes, at least the kit's minimums
  std::size_t vehicleItems = 32;
  std::size_t settingsItems = 16;

  void validate() const;  ///< throws std::invalid_argument
  /// m/s the car can reach on level dry ground, from its engine, gears and resistances; an
  /// upper bound of what it reaches (for scaling a speed dial).
  double estimatedTopSpeed() const;
};

}  // namespace g51
