#include "platform/vehicle_sim/SimVehicleModel.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle_sim/AidOverride.h"
#include "platform/vehicle_sim/FixedPoint.h"

namespace g51 {

namespace {

using Bus = VehicleStateBus;

// Warm-start keys of the solver rows, one per row that persists from step to step.
constexpr int kKeyEngineFriction = 0;
constexpr int kKeyClutch = 1;
constexpr int kKeyPark = 2;
constexpr int kKeyRetarder = 3;
constexpr int kKeyDriveline = 4;                                // Driveline::kRowKeys of them
constexpr int kKeyBrake = kKeyDriveline + Driveline::kRowKeys;  // 4 wheels
constexpr int kKeyTyreLong = kKeyBrake + 4;
constexpr int kKeyTyreLat = kKeyTyreLong + 4;
constexpr int kKeyShiftClutch = kKeyTyreLat + 4;
static_assert(kKeyShiftClutch + 1 <= RowSolver::kMaxWarmKeys);

constexpr double kLoadTransferTime = 0.1;  // s over which load transfer follows acceleration
// m/s of ground speed under a wheel above which it sets the direction of travel; slower,
// the wheel's own turning does (a wheel spinning up from standstill).
constexpr double kTravelDirectionSpeed = 0.3;
// Power shifts: the oncoming clutch's torque as a share of what the coupling carried, the
// engine torque left while it is brought down to the new gear's speed, and how far above
// that speed (as a factor) the torque stays reduced.
constexpr double kShiftClutchTorqueShare = 1.2;
constexpr double kShiftTorqueShare = 0.4;
constexpr double kShiftSyncMargin = 1.03;
constexpr double kShiftClutchFadeRpm = 600;  // rpm above idle over which it lets go

}  // namespace

SimVehicleModel::SimVehicleModel(SimVehicleSettings settings)
    : settings_((settings.validate(), std::move(settings))),
      bus_(settings_.inputItems, settings_.vehicleItems, settings_.settingsItems),
      chassis_(settings_.chassis),
      engine_(settings_.engine),
      clutch_(settings_.clutch),
      gearbox_(settings_.gearbox, settings_.gearboxType),
      driveline_(settings_.driveline),
      tyre_(settings_.tyre),
      brakes_(settings_.brakes),
      retarder_(settings_.retarder),
      abs_(settings_.abs),
      tcs_(settings_.tcs),
      esc_(settings_.esc),
      asr_(settings_.asr),
      steeringAid_(settings_.steeringAid),
      gearboxType_(settings_.gearboxType),
      clutchType_(settings_.clutchType),
      grip_(settings_.grip) {
  inverseMass_[kEngine] = 1.0 / settings_.engine.inertia;
  inverseMass_[kPropshaft] = 1.0 / settings_.driveline.propshaftInertia;
  inverseMass_[kFrontAxle] = 1.0 / settings_.driveline.axleShaftInertia;
  inverseMass_[kRearAxle] = 1.0 / settings_.driveline.axleShaftInertia;
  for (int w = 0; w < kWheels; ++w) inverseMass_[kWheel0 + w] = 1.0 / settings_.tyre.inertia;
  setKinematic(false);
  for (int w = 0; w < kWheels; ++w) load_[index(w)] = chassis_.staticLoad(w);
  // The starting inputs go on the bus at once, so whatever the kit writes before the first
  // step is kept.
  bus_.write(Bus::kInputChannel, Bus::kIgnitionKey,
             settings_.startRunning ? Bus::kIgnitionOn : Bus::kIgnitionOff);
  bus_.write(Bus::kInputChannel, Bus::kGearModeRequest, static_cast<int32_t>(gearbox_.mode()));
  publish();
}

void SimVehicleModel::initialize() {
  gearbox_.reset(gearboxType_);  // the controller may have changed the type since
  if (settings_.startRunning && !engine_.running()) {
    engine_.startRunning();
    velocity_[kEngine] = settings_.engine.idleRpm * kRpmToRadS;
  }
  initialized_ = true;
  publish();
}

void SimVehicleModel::step(double dt) {
  if (!initialized_) initialize();
  if (paused_ || !std::isfinite(dt) || dt <= 0) return;
  const double wanted = std::min(dt / settings_.integrationStep,
                                 static_cast<double>(settings_.maxSubsteps));
  const int substeps = std::max(1, static_cast<int>(std::lround(wanted)));
  const double h = dt / substeps;
  acting_ = {};
  tyreImpulse_.fill({});
  bodyImpulse_ = {};
  for (int i = 0; i < substeps; ++i) {
    callbacks_.raiseReporting(callbackErrors_);
    readBus();
    integrate(h);
    time_ += h;
    publish();
  }
  for (auto& f : tyreImpulse_) f = {f.x / dt, f.z / dt};
  bodyImpulse_ = {bodyImpulse_.x / dt, bodyImpulse_.z / dt};
}

void SimVehicleModel::setGroundUnderBody(const std::array<WheelGround, kWheels>& ground,
                                         const BodyVelocity& velocity, const PlaneVector& gravity) {
  groundFromBody_ = true;
  gravityInPlane_ = gravity;
  for (int w = 0; w < kWheels; ++w) {
    load_[index(w)] = std::max(0.0, ground[index(w)].load);
    wheelGrip_[index(w)] = std::max(0.0, ground[index(w)].grip);
  }
  // The model works in the body's own ground plane: heading 0, x to its right, z ahead.
  chassis_.pose = {};
  chassis_.velocity = velocity;
  chassis_.velocity.y = 0;
}

void SimVehicleModel::readBus() {
  const auto input = [&](int item) { return bus_.read(Bus::kInputChannel, item); };
  const auto setting = [&](int item) { return bus_.read(Bus::kSettingsChannel, item); };
  constexpr double s = Bus::kInputScale;
  in_.steering = fixedFraction(input(Bus::kSteering), s, -1, 1);
  in_.throttle = fixedFraction(input(Bus::kThrottle), s, 0, 1);
  in_.brake = fixedFraction(input(Bus::kBrake), s, 0, 1);
  in_.handbrake = fixedFraction(input(Bus::kHandbrake), s, 0, 1);
  in_.clutch = fixedFraction(input(Bus::kClutch), s, 0, 1);
  in_.gearModeRequest = input(Bus::kGearModeRequest);
  in_.gearShift = input(kGearShiftRequest);
  if (in_.gearShift != 0) bus_.write(Bus::kInputChannel, kGearShiftRequest, 0);
  in_.retarder = input(Bus::kRetarder);
  in_.ignitionKey = std::clamp<int32_t>(input(Bus::kIgnitionKey), -1, 1);
  in_.differentialLock = setting(Bus::kDifferentialLock);
  in_.drivelineOverride = setting(Bus::kDrivelineLockOverride);
  in_.autoShiftOverride = setting(Bus::kAutoShiftOverride);
  in_.absOverride = setting(Bus::kAbsOverride);
  in_.escOverride = setting(Bus::kEscOverride);
  in_.tcsOverride = setting(Bus::kTcsOverride);
  in_.asrOverride = setting(Bus::kAsrOverride);
  in_.steerOverride = setting(Bus::kSteeringAidOverride);
}

void SimVehicleModel::integrate(double h) {
  const double speedBefore = chassis_.forwardSpeed();
  const double yawRate = chassis_.velocity.yawRate;
  const double velocityXBefore = chassis_.velocity.x, velocityZBefore = chassis_.velocity.z;
  if (kinematic_) chassis_.velocity = {};
  velocity_[kBodyX] = chassis_.velocity.x;
  velocity_[kBodyZ] = chassis_.velocity.z;
  velocity_[kBodyYaw] = chassis_.velocity.yawRate;

  // Steering, through the aid.
  const double wheelbase = settings_.chassis.wheelbase();
  const double referenceYaw =
      esc_.referenceYawRate(speedBefore, steerAngle_, wheelbase, lateralAccel_);
  const bool steerAid = resolveOverride(in_.steerOverride, settings_.steeringAid.enabled);
  aidedSteering_ = steeringAid_.apply(steerAid, in_.steering, speedBefore, yawRate, referenceYaw,
                                      settings_.chassis.maxSteerAngle, wheelbase);
  steerAngle_ = aidedSteering_ * settings_.chassis.maxSteerAngle;

  // Gearbox and driveline for this step.
  GearboxInput gear;
  gear.type = gearboxType_;
  gear.requestedMode = in_.gearModeRequest;
  gear.shiftRequest = in_.gearShift;
  gear.autoShiftOverride = in_.autoShiftOverride;
  gear.throttle = in_.throttle;
  gear.speed = speedBefore;
  gear.outputRadS = velocity_[kPropshaft];
  in_.gearShift = 0;
  gearbox_.update(h, gear);
  const DrivelineState drive = driveline_.resolve(in_.differentialLock, in_.drivelineOverride);
  double maxDrivenSlip = 0;
  for (int w = 0; w < kWheels; ++w) {
    driven_[index(w)] = driveline_.axleDriven(drive, w / 2);
    const PlaneVector d = chassis_.wheelOffset(w);
    const PlaneVector t = chassis_.forward(w < 2 ? steerAngle_ : 0.0);
    const PlaneVector contact{chassis_.velocity.x + yawRate * d.z,
                              chassis_.velocity.z - yawRate * d.x};
    const double surface = velocity_[size_t(kWheel0 + w)] * settings_.tyre.radius;
    const double ground = t.dot(contact);
    slip_[index(w)] = tyre_.slipRatio(surface, ground);
    // The aids judge slip along the way the wheel travels, so a wheel locking while the car
    // reverses counts as locking (not as spinning) and a wheel spinning backwards as spinning.
    const double travel = std::abs(ground) > kTravelDirectionSpeed ? ground : surface;
    travelSlip_[index(w)] = travel < 0 ? -slip_[index(w)] : slip_[index(w)];
    if (driven_[index(w)]) maxDrivenSlip = std::max(maxDrivenSlip, travelSlip_[index(w)]);
  }

  // Driving aids.
  const bool escOn = esc_.update(resolveOverride(in_.escOverride, settings_.esc.enabled),
                                 speedBefore, yawRate, referenceYaw);
  std::array<bool, kWheels> braked{};
  for (int w = 0; w < kWheels; ++w)
    braked[index(w)] = brakes_.pedalTorque(w, in_.brake) > 0 || esc_.brakeTorque(w) > 0;
  const bool absOn = abs_.update(h, resolveOverride(in_.absOverride, settings_.abs.enabled),
                                 travelSlip_, braked, speedBefore);
  const bool tcsOn = tcs_.update(h, resolveOverride(in_.tcsOverride, settings_.tcs.enabled),
                                 maxDrivenSlip, in_.throttle);
  const bool asrOn = asr_.update(resolveOverride(in_.asrOverride, settings_.asr.enabled), travelSlip_,
                                 driven_, in_.throttle);
  acting_.abs = acting_.abs || absOn;
  acting_.tcs = acting_.tcs || tcsOn;
  acting_.asr = acting_.asr || asrOn;
  acting_.esc = acting_.esc || escOn;

  // Engine torque, then its speed-proportional losses implicitly (stable at any step).
  // The starter only turns with the driveline open: the key's start position is plain
  // ignition-on otherwise, so the car never drives off on the starter.
  const int key = in_.ignitionKey == Bus::kIgnitionStart && !starterAllowed() ? Bus::kIgnitionOn
                                                                              : in_.ignitionKey;
  const double engineTorque = engine_.driveTorque(velocity_[kEngine], key, in_.throttle,
                                                  tcs_.throttleLimit() * shiftTorqueShare());
  velocity_[kEngine] += engineTorque * h * inverseMass_[kEngine];
  velocity_[kEngine] /= 1.0 + h * engine_.viscousLoss() * inverseMass_[kEngine];

  solver_.clear();
  clutchRow_ = -1;
  const double friction = engine_.frictionTorque() * h;
  solver_.add({{kEngine, 1.0}}, -friction, friction, 0, kKeyEngineFriction);
  addClutch(h, gearbox_.ratio());
  addShiftClutch(h);
  DrivelineDofs dofs;
  dofs.propshaft = kPropshaft;
  dofs.axleShaft = {kFrontAxle, kRearAxle};
  dofs.wheel = {kWheel0, kWheel0 + 1, kWheel0 + 2, kWheel0 + 3};
  driveline_.addRows(solver_, dofs, drive, h, kKeyDriveline);
  if (gearbox_.parkLocked()) {
    const double lock = settings_.parkLockTorque * h;
    solver_.add({{kPropshaft, 1.0}}, -lock, lock, 0, kKeyPark);
  }
  if (const double r = retarder_.torque(in_.retarder, velocity_[kPropshaft]) * h; r > 0)
    solver_.add({{kPropshaft, 1.0}}, -r, r, 0, kKeyRetarder);
  addWheelRows(h);
  applyBodyForces(h);
  solver_.solve(velocity_, inverseMass_, settings_.solverIterations);
  if (clutchRow_ >= 0) couplingTorque_ = -solver_.impulse(clutchRow_) / h;
  // What the tyres gave the body, in its ground plane: the long row pushes the body along
  // -t, the lateral one along +n (see the rows' body entries).
  for (int w = 0; w < kWheels; ++w) {
    const auto [rowLong, rowLat] = tyreRows_[index(w)];
    if (rowLong < 0) continue;
    const auto& [t, n] = tyreAxes_[index(w)];
    const double along = -solver_.impulse(rowLong), across = solver_.impulse(rowLat);
    tyreImpulse_[index(w)].x += t.x * along + n.x * across;
    tyreImpulse_[index(w)].z += t.z * along + n.z * across;
  }

  if (!kinematic_) {
    chassis_.velocity.x = velocity_[kBodyX];
    chassis_.velocity.z = velocity_[kBodyZ];
    chassis_.velocity.yawRate = velocity_[kBodyYaw];
    chassis_.integrate(h);
  }
  engine_.afterStep(h, velocity_[kEngine], key);
  updateLoads(h, velocityXBefore, velocityZBefore);
}

void SimVehicleModel::addClutch(double h, double ratio) {
  const double rpm = engineRpm();
  if (clutchType_ == ClutchType::TorqueConverter) {
    if (ratio == 0) return;
    const ConverterTorques tc = clutch_.converter(velocity_[kEngine], ratio * velocity_[kPropshaft]);
    couplingTorque_ = tc.impeller;
    velocity_[kEngine] -= tc.impeller * h * inverseMass_[kEngine];
    velocity_[kPropshaft] += tc.turbine * ratio * h * inverseMass_[kPropshaft];
    return;
  }
  double disengagement = in_.clutch;
  // With the box shifting by itself there is no driver on the pedal: the clutch actuator
  // opens near idle and closes as the engine picks up.
  const bool automated = gearboxType_ == GearboxType::Automatic || gearbox_.autoShiftActive();
  if (automated)
    disengagement =
        std::max(disengagement, clutch_.automaticDisengagement(rpm, settings_.engine.idleRpm));
  clutchDisengagement_ = disengagement;
  if (ratio == 0) return;
  double capacity = clutch_.frictionCapacity(disengagement);
  if (!engine_.canStall() && engine_.running()) {
    // An engine that may not stall lets the clutch slip as it is pulled toward stall speed.
    const auto& e = settings_.engine;
    capacity *= std::clamp((rpm - e.stallRpm) / (e.idleRpm - e.stallRpm), 0.0, 1.0);
  }
  if (capacity <= 0) return;
  clutchRow_ = solver_.add({{kEngine, 1.0}, {kPropshaft, -ratio}}, -capacity * h, capacity * h, 0,
                           kKeyClutch);
}

double SimVehicleModel::shiftTorqueShare() const {
  // During an upshift's handover the engine control takes torque away (ignition retard)
  // while the engine is still above the new gear's speed, so the revs fall to it instead of
  // flaring and the drive does not surge when the gear locks.
  const int gear = gearbox_.powerShiftGear();
  if (gear == 0) return 1.0;
  const double syncRadS = std::abs(gearbox_.ratioOf(gear) * velocity_[kPropshaft]);
  return velocity_[kEngine] > syncRadS * kShiftSyncMargin ? kShiftTorqueShare : 1.0;
}

void SimVehicleModel::addShiftClutch(double h) {
  const int gear = gearbox_.powerShiftGear();
  if (gear == 0) return;
  // The oncoming gear's clutch slips at the torque the coupling carried before the shift:
  // it keeps the drive going through the shift (so what the wheels could take before, they
  // can take now) and pulls the engine down to the new gear's speed, where it holds until
  // the shift ends and the coupling takes over. It only ever passes drive forward (never
  // lets the wheels drag the engine), and it lets go near idle, where the coupling's own
  // slip must keep the engine from stalling.
  const double rpm = engineRpm();
  const double fade = std::clamp((rpm - settings_.engine.idleRpm) / kShiftClutchFadeRpm, 0.0, 1.0);
  const double capacity = kShiftClutchTorqueShare * std::max(couplingTorque_, 0.0) * fade * h;
  if (capacity <= 0) return;
  solver_.add({{kEngine, 1.0}, {kPropshaft, -gearbox_.ratioOf(gear)}}, -capacity, 0.0, 0,
              kKeyShiftClutch);
}

void SimVehicleModel::addWheelRows(double h) {
  const double radius = settings_.tyre.radius;
  const double yawRate = velocity_[kBodyYaw];
  for (int w = 0; w < kWheels; ++w) {
    const int dof = kWheel0 + w;
    const double load = load_[index(w)];
    double brake = (brakes_.pedalTorque(w, in_.brake) + esc_.brakeTorque(w)) * abs_.pressureShare(w) +
                   brakes_.handbrakeTorque(w, in_.handbrake) + asr_.brakeTorque(w) +
                   settings_.tyre.rollingResistance * load * radius;
    if (brake > 0) solver_.add({{dof, 1.0}}, -brake * h, brake * h, 0, kKeyBrake + w);
    tyreRows_[index(w)] = {-1, -1};
    const double grip = groundFromBody_ ? grip_ * wheelGrip_[index(w)] : grip_;
    if (load <= 0 || grip <= 0) continue;

    const PlaneVector d = chassis_.wheelOffset(w);
    const double steer = w < 2 ? steerAngle_ : 0.0;
    const PlaneVector t = chassis_.forward(steer), n = chassis_.right(steer);
    const PlaneVector contact{velocity_[kBodyX] + yawRate * d.z,
                              velocity_[kBodyZ] - yawRate * d.x};
    const double along = t.dot(contact), across = n.dot(contact);
    const double combined =
        std::hypot(slip_[index(w)], std::tan(tyre_.slipAngle(along, across)));
    const double limit = tyre_.gripLimit(combined, load, grip) * h;
    if (limit <= 0) continue;
    const double gammaLong = 1.0 / (tyre_.longitudinalDamping(load, along) * h);
    const double gammaLat = 1.0 / (tyre_.lateralDamping(load, along) * h);
    // Velocity of the contact point due to yaw: r x d = yaw * (d.z, -d.x).
    const double yawAlong = t.x * d.z - t.z * d.x;
    const double yawAcross = n.x * d.z - n.z * d.x;
    const int rowLong = solver_.add(
        {{dof, radius}, {kBodyX, -t.x}, {kBodyZ, -t.z}, {kBodyYaw, -yawAlong}}, -limit, limit,
        gammaLong, kKeyTyreLong + w);
    const int rowLat = solver_.add({{kBodyX, n.x}, {kBodyZ, n.z}, {kBodyYaw, yawAcross}}, -limit,
                                   limit, gammaLat, kKeyTyreLat + w);
    solver_.pairFriction(rowLong, rowLat, limit);
    tyreRows_[index(w)] = {rowLong, rowLat};
    tyreAxes_[index(w)] = {t, n};
  }
}

void SimVehicleModel::applyBodyForces(double h) {
  if (kinematic_) return;
  const auto& c = settings_.chassis;
  const double vx = velocity_[kBodyX], vz = velocity_[kBodyZ];
  const double speed = std::hypot(vx, vz);
  const double drag = 0.5 * c.airDensity * c.dragArea * speed;  // N per m/s of velocity
  // Gravity along a slope moves the body in this step as the tyres work against it; the
  // world applies it itself, so it stays out of bodyForce().
  velocity_[kBodyX] += (externalForce_.x + gravityInPlane_.x - drag * vx) * h * inverseMass_[kBodyX];
  velocity_[kBodyZ] += (externalForce_.z + gravityInPlane_.z - drag * vz) * h * inverseMass_[kBodyZ];
  bodyImpulse_.x += (externalForce_.x - drag * vx) * h;
  bodyImpulse_.z += (externalForce_.z - drag * vz) * h;
}

void SimVehicleModel::updateLoads(double h, double velocityXBefore, double velocityZBefore) {
  const PlaneVector accel{(chassis_.velocity.x - velocityXBefore) / h,
                          (chassis_.velocity.z - velocityZBefore) / h};
  const double follow = std::min(1.0, h / kLoadTransferTime);
  longitudinalAccel_ += (chassis_.forward().dot(accel) - longitudinalAccel_) * follow;
  lateralAccel_ += (chassis_.right().dot(accel) - lateralAccel_) * follow;
  if (groundFromBody_) return;  // the suspension carries the loads
  const auto& c = settings_.chassis;
  const double pitch = c.mass * longitudinalAccel_ * c.cgHeight / c.wheelbase();     // N
  const double roll = c.mass * lateralAccel_ * c.cgHeight / (2.0 * c.halfTrack);     // N
  for (int w = 0; w < kWheels; ++w) {
    const bool front = w < 2, left = (w & 1) == 0;
    const double axleRoll = roll * (front ? c.frontRollShare : 1.0 - c.frontRollShare);
    // Braking loads the front, cornering to the right loads the left (outer) wheels.
    const double shift = (front ? -0.5 : 0.5) * pitch + (left ? axleRoll : -axleRoll);
    load_[index(w)] = chassis_.airborne() ? 0.0 : std::max(0.0, chassis_.staticLoad(w) + shift);
  }
}

void SimVehicleModel::publish() {
  const auto put = [&](int item, int32_t value) { bus_.write(Bus::kVehicleChannel, item, value); };
  put(Bus::kSpeed, toFixed(chassis_.forwardSpeed(), Bus::kVehicleScale));
  put(Bus::kEngineRpm, toFixed(engineRpm(), Bus::kVehicleScale));
  put(Bus::kEngineStalled, engine_.stalled() ? 1 : 0);
  put(Bus::kEngineRunning, engine_.running() ? 1 : 0);
  put(Bus::kEngineLoad, toFixed(engine_.load(), Bus::kVehicleScale));
  put(Bus::kClutchDisengagement, clutchType_ == ClutchType::TorqueConverter
                                     ? -Bus::kVehicleScale
                                     : toFixed(clutchDisengagement_, Bus::kVehicleScale));
  put(Bus::kEngagedGear, gearbox_.engagedGear());
  put(Bus::kEngagedGearMode, static_cast<int32_t>(gearbox_.mode()));
  put(Bus::kGearShifting, gearbox_.shifting() ? 1 : 0);
  put(Bus::kAbsActing, acting_.abs ? 1 : 0);
  put(Bus::kTcsActing, acting_.tcs ? 1 : 0);
  put(Bus::kEscActing, acting_.esc ? 1 : 0);
  put(Bus::kAsrActing, acting_.asr ? 1 : 0);
  put(Bus::kAidedSteering, toFixed(aidedSteering_, Bus::kInputScale));
}

double SimVehicleModel::optimalGearShiftRatio() const {
  if (!engine_.running() || gearbox_.shifting() || gearbox_.autoShiftActive()) return 0.0;
  const int gear = gearbox_.engagedGear();
  if (gear <= 0) return 0.0;
  const double rpm = std::max(0.0, engineRpm());
  const auto& g = settings_.gearbox;
  if (gear > 1 && rpm < g.optimalDownshiftRpm)
    return -std::min(2.0, g.optimalDownshiftRpm / std::max(rpm, 1.0));
  if (gear >= gearbox_.forwardGears()) return 0.0;
  return std::min(2.0, rpm / g.optimalUpshiftRpm);
}

void SimVehicleModel::setPose(const PlanarPose& pose) {
  chassis_.pose = pose;
  chassis_.pose.height = std::max(0.0, pose.height);
  solver_.forgetWarmStart();
}

void SimVehicleModel::setKinematic(bool kinematic) {
  kinematic_ = kinematic;
  const auto& c = settings_.chassis;
  inverseMass_[kBodyX] = kinematic ? 0.0 : 1.0 / c.mass;
  inverseMass_[kBodyZ] = kinematic ? 0.0 : 1.0 / c.mass;
  inverseMass_[kBodyYaw] = kinematic ? 0.0 : 1.0 / c.yawInertia;
}

void SimVehicleModel::liftAndRight(double height) {
  chassis_.pose.height += std::max(0.0, height);
  chassis_.velocity = {};
  for (int dof = kPropshaft; dof < kDofCount; ++dof) velocity_[size_t(dof)] = 0;
  longitudinalAccel_ = 0;
  lateralAccel_ = 0;
  solver_.forgetWarmStart();
}

bool SimVehicleModel::starterAllowed() const {
  if (engine_.running()) return true;  // nothing to start; the key's position changes nothing
  if (gearboxType_ == GearboxType::Automatic)
    return gearbox_.mode() == GearMode::P || gearbox_.mode() == GearMode::N;
  if (gearbox_.selectedGear() == 0) return true;
  // A manual in gear cranks with the clutch pedal (nearly) on the floor: the pedal switch.
  return clutchType_ == ClutchType::FrictionDisc && in_.clutch >= kClutchDownForStarter;
}

double SimVehicleModel::engineRpm() const { return velocity_[kEngine] * kRadSToRpm; }

double SimVehicleModel::wheelSpeed(int wheel) const {
  return velocity_[size_t(kWheel0) + index(wheel)];
}

}  // namespace g51
