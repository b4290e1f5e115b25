/*
 * Translates the drive layout into solver rows that tie shaft speeds together. resolve() first
 * merges the driver's overrides with the configuration, and the resulting state then steers both
 * axleDriven() and addRows(). One centre coupling links the output shaft to the axle shafts, and
 * each axle shaft is linked to its pair of wheels.
 */
#include "platform/vehicle_sim/Driveline.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace g51 {

namespace {
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("DrivelineSettings: ") + what);
}
// Used as both bounds of a row, this leaves its effort unlimited, so the link cannot slip.
constexpr double kFree = std::numeric_limits<double>::infinity();
}  // namespace

void DrivelineSettings::validate() const {
  require(singleAxle == 0 || singleAxle == 1, "singleAxle must be 0 (front) or 1 (rear)");
  require(frontTorqueShare > 0 && frontTorqueShare < 1, "frontTorqueShare must lie in (0, 1)");
  require(finalDriveRatio > 0, "finalDriveRatio must be above 0");
  require(propshaftInertia > 0 && axleShaftInertia > 0, "shaft inertias must be above 0");
  require(lockTorque > 0, "lockTorque must be above 0 Nm");
  // An enum class can hold a value outside its enumerators, for instance after a cast from a
  // number; addRows() would then add no centre row.
  const int c = static_cast<int>(coupling);
  require(c >= 0 && c <= 2, "coupling must be Open, Locked or SingleAxle");
}

Driveline::Driveline(DrivelineSettings settings) : settings_(settings) { settings_.validate(); }

DrivelineState Driveline::resolve(int differentialLock, int couplingOverride) const {
  DrivelineState s{settings_.coupling, settings_.axleDifferentialsLocked};
  // The override can only add the lock; it cannot open axles configured as locked.
  if (differentialLock == 1) s.axlesLocked = true;
  if (couplingOverride == 1) s.coupling = DriveCoupling::Locked;
  if (couplingOverride == 2) s.coupling = DriveCoupling::SingleAxle;
  return s;
}

bool Driveline::axleDriven(const DrivelineState& state, int axle) const {
  return state.coupling != DriveCoupling::SingleAxle || axle == settings_.singleAxle;
}

void Driveline::addRows(RowSolver& solver, const DrivelineDofs& d, const DrivelineState& state,
                        double h, int firstKey) const {
  // Limits are impulses over the step, not torques: 6000 Nm over 0.001 s becomes 6 Nm s.
  const double lock = settings_.lockTorque * h;
  const int front = d.axleShaft[0], rear = d.axleShaft[1];

  // Centre coupling: output shaft speed against the axle input shafts.
  switch (state.coupling) {
    case DriveCoupling::Open: {
      // w_out = a w_front + (1 - a) w_rear: by virtual work the front gets share a of the
      // output torque whatever the axles' speeds.
      const double a = settings_.frontTorqueShare;
      // With a = 0.4, a front shaft at 100 rad/s and a rear one at 110 require an output shaft
      // speed of 40 + 66 = 106.
      solver.add({{d.propshaft, 1.0}, {front, -a}, {rear, -(1.0 - a)}}, -kFree, kFree, 0,
                 firstKey + 0);
      break;
    }
    case DriveCoupling::Locked:
      solver.add({{d.propshaft, 1.0}, {front, -1.0}}, -kFree, kFree, 0, firstKey + 0);
      solver.add({{d.propshaft, 1.0}, {rear, -1.0}}, -kFree, kFree, 0, firstKey + 1);
      break;
    case DriveCoupling::SingleAxle:
      // The other axle shaft gets no centre row, so it just turns along with its own wheels.
      solver.add({{d.propshaft, 1.0}, {d.axleShaft[size_t(settings_.singleAxle)], -1.0}}, -kFree,
                 kFree, 0, firstKey + 0);
      break;
  }

  // Axle differentials with the final drive: axle input = fd x mean of its wheels.
  const double fd = settings_.finalDriveRatio;
  for (int axle = 0; axle < 2; ++axle) {
    const int left = d.wheel[size_t(axle * 2)], right = d.wheel[size_t(axle * 2 + 1)];
    // With a final drive of 3.9, wheels at 10 and 20 rad/s put the axle input at 58.5. Key offsets
    // are fixed by role (0 and 1 centre, 2 and 3 axles, 4 and 5 locks), so a row's key doesn't
    // shift when other rows come or go.
    solver.add({{d.axleShaft[size_t(axle)], 1.0}, {left, -0.5 * fd}, {right, -0.5 * fd}},
               -kFree, kFree, 0, firstKey + 2 + axle);
    // The lock adds to the differential row instead of replacing it: one sets the wheels' mean
    // speed, the other pulls their difference to zero within the limit.
    if (state.axlesLocked)
      solver.add({{left, 1.0}, {right, -1.0}}, -lock, lock, 0, firstKey + 4 + axle);
  }
}

}  // namespace g51
