#pragma once
// The differentials between the gearbox output and the wheels.
//
// The output shaft drives both axles through a centre coupling: an open centre
// differential (fixed torque split), a locked one (both axles turn together), or a single
// driven axle. Each axle has its final drive and an axle differential, open (equal torque to
// both wheels, each free to turn at its own speed) or locked (both wheels at one speed).
//
// Every link is a solver row over shaft speeds in rad/s; a locked differential is a row that
// carries up to lockTorque and slips above it.
#include <array>

#include "platform/vehicle_sim/RowSolver.h"

namespace g51 {

enum class DriveCoupling {
  Open = 0,        ///< open centre differential, torque split frontTorqueShare
  Locked = 1,      ///< axles locked together
  SingleAxle = 2,  ///< only `singleAxle` is driven
};

struct DrivelineSettings {
  DriveCoupling coupling = DriveCoupling::Open;  ///< as configured (no override)
  int singleAxle = 1;                  ///< axle driven alone: 0 front, 1 rear
  double frontTorqueShare = 0.4;       ///< 0..1 front share of an open centre differential
  bool axleDifferentialsLocked = false;  ///< as configured (no override)
  double finalDriveRatio = 3.9;        ///< axle input turns per wheel turn
  double propshaftInertia = 0.05;      ///< kg m^2 of the output shaft
  double axleShaftInertia = 0.04;      ///< kg m^2 of each axle's input shaft
  double lockTorque = 6000;            ///< Nm a locked differential carries before slipping

  void validate() const;  ///< throws std::invalid_argument
};

/// What the driver's overrides make of the configuration for one step.
struct DrivelineState {
  DriveCoupling coupling = DriveCoupling::Open;
  bool axlesLocked = false;
};

/// Solver dofs of the shafts the driveline links.
struct DrivelineDofs {
  int propshaft = 0;
  std::array<int, 2> axleShaft{};  ///< front, rear
  std::array<int, 4> wheel{};      ///< front left, front right, rear left, rear right
};

class Driveline {
 public:
  explicit Driveline(DrivelineSettings settings);
  const DrivelineSettings& settings() const { return settings_; }

  /// `differentialLock`: settings item 0 (1 locks the axle differentials, anything else
  /// keeps the configuration); `couplingOverride`: item 1 (0 as configured, 1 locked, 2 one
  /// axle driven, anything else as configured).
  DrivelineState resolve(int differentialLock, int couplingOverride) const;

  /// True when axle 0 (front) or 1 (rear) receives drive torque in `state`.
  bool axleDriven(const DrivelineState& state, int axle) const;

  /// Adds the rows for one integration step of length h (s). Warm keys used: firstKey ..
  /// firstKey + kRowKeys - 1.
  static constexpr int kRowKeys = 6;
  void addRows(RowSolver& solver, const DrivelineDofs& dofs, const DrivelineState& state,
               double h, int firstKey) const;

 private:
  DrivelineSettings settings_;
};

}  // namespace g51
