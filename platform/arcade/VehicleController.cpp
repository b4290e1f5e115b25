#include "platform/arcade/VehicleController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/HandlingConstants.h"
#include "platform/arcade/Transmission.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Bindings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Units.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

float unit(float v) { return std::isfinite(v) ? clamp01(v) : 0.0f; }
float signedUnit(float v) { return std::isfinite(v) ? clampf(v, -1, 1) : 0.0f; }

// Ground a tyre stands on: a floor, not a wall or a cliff face (see kSteepestGround).
bool standsOn(const Vec3& groundNormal) {
  return groundNormal.dot(ArcadeSettings::worldUp()) >= Handling::Suspension::kSteepestGround;
}

// The surface's grip where the wheel lands. A scene's value is checked here, at its one
// reader: a value that is not a number counts as road, and a surface cannot grip more than
// twice a road nor less than nothing.
float groundGrip(const Collider& ground, const Vec3& point) {
  const float g = ground.tyreGripAt(point);
  return std::isfinite(g) ? clampf(g, 0, 2) : 1.0f;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void VehicleController::registerBindings(Bindings& b) {
  b.add<VehicleController>("ShiftUp", &VehicleController::ShiftUp);
  b.add<VehicleController>("ShiftDown", &VehicleController::ShiftDown);
}

void VehicleController::setThrottleInput(float v) { throttle_ = unit(v); }
void VehicleController::setBrakeInput(float v) { brake_ = unit(v); }
void VehicleController::setHandbrakeInput(float v) { handbrake_ = unit(v); }
void VehicleController::setSteeringInput(float v) { steering_ = signedUnit(v); }
void VehicleController::setYawInput(float v) { yaw_ = signedUnit(v); }
void VehicleController::setPitchInput(float v) { pitch_ = signedUnit(v); }

void VehicleController::shiftUp() {
  if (transmission_) transmission_->shiftUp();
}

void VehicleController::shiftDown() {
  if (transmission_) transmission_->shiftDown();
}

PhysicsWorld* VehicleController::world() const {
  return attached() ? runtime().physicsWorld() : nullptr;
}

float VehicleController::gravity() const {
  if (const PhysicsWorld* w = world()) return -w->gravity().dot(ArcadeSettings::worldUp());
  return static_cast<float>(kGravity);
}

void VehicleController::findParts() {
  body_ = object().getComponent<RigidBody>();
  engine_ = object().getComponentInChildren<VehicleEngine>(true);
  transmission_ = object().getComponentInChildren<Transmission>(true);
  state_.resize(wheels.size());
}

void VehicleController::onEnable() {
  findParts();
  if (auto* w = world()) {
    w->removeStepListener(stepListener_);  // at most one listener per car
    stepListener_ = w->addStepListener(*this, [this](float dt) { simulate(dt); });
  }
}

void VehicleController::onDisable() {
  if (auto* w = world()) w->removeStepListener(stepListener_);
  stepListener_ = {};
}

void VehicleController::onStart() { findParts(); }

float VehicleController::speed() const { return body_ ? body_->velocity().length() : 0.0f; }

float VehicleController::forwardSpeed() const {
  return body_ ? body_->velocity().dot(object().rotation().forward()) : 0.0f;
}

float VehicleController::slipAngle() const {
  if (!body_) return 0;
  Vec3 v = body_->velocity();
  Quat r = object().rotation();
  float along = v.dot(r.forward()), across = v.dot(r.right());
  if (along * along + across * across < 9) return 0;  // below 3 m/s nobody is drifting
  return std::atan2(std::fabs(across), std::fabs(along)) * kRadToDeg;
}

Vec3 VehicleController::wheelLocalPosition(size_t i) const {
  const WheelSettings& w = wheels.at(i);
  float c = i < state_.size() ? clampf(state_[i].compression, -w.travelDown, w.travelUp) : 0.0f;
  return w.position + Vec3{0, c, 0};
}

void VehicleController::readDriverIntent(float forward, float& driveThrottle, float& brakeAmount) {
  using Handling::Pedals;
  driveThrottle = throttle_;
  brakeAmount = brake_;
  if (brakeReverses) {
    // Brake at (nearly) a standstill means "back up"; throttle near a standstill means "go".
    if (!reversing_ && brake_ > Pedals::kPressed && throttle_ < Pedals::kPressed && forward < Pedals::kStandstillSpeed)
      reversing_ = true;
    else if (reversing_ && throttle_ > Pedals::kPressed && forward > -Pedals::kStandstillSpeed)
      reversing_ = false;
    if (reversing_) {
      driveThrottle = brake_;
      brakeAmount = throttle_;
      if (forward > Pedals::kStandstillSpeed) {  // still rolling forward: the brake only brakes until stopped
        driveThrottle = 0;
        brakeAmount = std::max(brake_, throttle_);
      }
    } else if (forward < -Pedals::kStandstillSpeed && throttle_ > Pedals::kPressed) {
      driveThrottle = 0;  // rolling backward: the throttle brakes first
      brakeAmount = std::max(brake_, throttle_);
    }
  } else {
    reversing_ = transmission_ && transmission_->reversing();
  }
}

/// What the stages of one physics step share: the chassis as it stood when the step began,
/// then what each stage found for the ones after it.
struct VehicleController::StepFrame {
  PhysicsWorld* world;
  float dt;               ///< s
  Quat rot;
  Vec3 pos, up, fwd, vel; ///< world; vel in m/s
  float forward;          ///< m/s along the nose
  float mass;             ///< kg
  size_t wheelCount;
  float staticLoad;       ///< N, one wheel's share of the weight
  // Suspension
  /// A wheel that reaches the top of its travel on static ground within this step (or is
  /// past it). On another body (a car's roof, a crate) the solid contact of the two boxes
  /// holds; the stops are for the thin ground a chassis could be pressed through.
  struct BumpContact {
    size_t wheel;
    Vec3 point;         ///< world, on the ground under the wheel
    float compression;  ///< m now, negative while the wheel is still above the ground
  };
  static constexpr size_t kMaxBumpContacts = 8;
  std::array<BumpContact, kMaxBumpContacts> bumps;
  size_t bumpCount = 0;
  int drivenGrounded = 0;
  float drivenRadius = 0;  ///< m, mean over the driven wheels
  float totalLoad = 0;     ///< N, all wheels together
  // Drivetrain
  float driveThrottle = 0, brakeAmount = 0;  ///< 0..1, the pedals after the reverse switch
  float ratio = 0;                           ///< engine turns per wheel turn; negative in reverse
  bool clutch = false;                       ///< engine coupled to grounded driven wheels
  float perDrivenWheel = 0;                  ///< N of drive at each grounded driven wheel
  // Tyres
  Vec3 steeredFwd;  ///< world, the nose turned by the steering angle: every steered wheel's
  Vec3 com;  ///< world centre of mass
  bool coasting = false;
};

void VehicleController::simulate(float dt) {
  PhysicsWorld* w = world();
  if (!w || !body_ || body_->destroyed() || !body_->inWorld() || body_->isKinematic() || wheels.empty() ||
      !(dt > 0)) {
    grounded_ = 0;
    return;
  }
  if (state_.size() != wheels.size()) state_.resize(wheels.size());
  SceneObject& o = object();
  StepFrame f;
  f.world = w;
  f.dt = dt;
  f.rot = o.rotation();
  f.pos = o.position();
  f.up = f.rot.up();
  f.fwd = f.rot.forward();
  f.vel = body_->velocity();
  f.forward = f.vel.dot(f.fwd);
  f.mass = std::max(body_->mass, Handling::Suspension::kMinMass);
  f.wheelCount = wheels.size();
  f.staticLoad = f.mass * gravity() / static_cast<float>(f.wheelCount);

  castSuspension(f);
  if (f.bumpCount) holdAtBumpStops(f);
  runDrivetrain(f);
  turnSteering(f);
  f.steeredFwd = steerAngle_ != 0 ? Quat::angleAxis(steerAngle_, f.up) * f.fwd : f.fwd;
  f.com = body_->worldCenterOfMass();
  f.coasting = f.driveThrottle < Handling::Pedals::kCoastThrottle && f.clutch;
  for (size_t i = 0; i < f.wheelCount; ++i) applyTyre(i, f);
  applyAir(f);
}

void VehicleController::castSuspension(StepFrame& f) {
  using Handling::Suspension;
  // The ray runs from the top of the wheel's travel, skipping triggers and the car's own chassis.
  RaycastFilter filter;
  filter.ignore = body_;
  grounded_ = 0;
  int drivenCount = 0;
  // All the wheels' rays in one search of the world round the car.
  wheelRays_.resize(f.wheelCount);
  wheelHits_.resize(f.wheelCount);
  for (size_t i = 0; i < f.wheelCount; ++i) {
    const WheelSettings& ws = wheels[i];
    wheelRays_[i] = {f.pos + f.rot * (ws.position + Vec3{0, ws.travelUp, 0}), -f.up,
                     ws.travelUp + ws.travelDown + ws.radius};
  }
  f.world->raycastEach(wheelRays_, wheelHits_, filter);
  for (size_t i = 0; i < f.wheelCount; ++i) {
    const WheelSettings& ws = wheels[i];
    WheelState& st = state_[i];
    const float prev = st.compression;
    const bool was = st.grounded;
    const Vec3& origin = wheelRays_[i].origin;
    const RaycastHit& hit = wheelHits_[i].at;
    if (wheelHits_[i].hit && standsOn(hit.normal)) {
      st.grounded = true;
      st.compression = ws.travelUp - (hit.distance - ws.radius);
      st.contactPoint = hit.point;
      st.contactNormal = hit.normal;
      st.groundBody = hit.body;
      st.surfaceGrip = hit.collider ? groundGrip(*hit.collider, hit.point) : 1.0f;
      float compressionSpeed =
          was ? (st.compression - prev) / f.dt : -body_->pointVelocity(hit.point).dot(f.up);
      float force = f.staticLoad + ws.springRate * st.compression + ws.damping * compressionSpeed;
      if (st.compression > ws.travelUp)
        force += ws.springRate * Suspension::kBumpStopStiffness * (st.compression - ws.travelUp);
      st.load = clampf(force, 0, f.staticLoad * Suspension::kMaxLoad);
      f.totalLoad += st.load;
      ++grounded_;
      if (st.compression + compressionSpeed * f.dt > ws.travelUp && !hit.body &&
          f.bumpCount < StepFrame::kMaxBumpContacts)
        f.bumps[f.bumpCount++] = {i, hit.point, st.compression};
    } else {
      st.grounded = false;
      st.compression = -ws.travelDown;
      st.load = 0;
      st.groundBody = nullptr;
      st.surfaceGrip = 1;
      lookAheadForBump(i, origin, f);
    }
    if (ws.driven) {
      ++drivenCount;
      f.drivenRadius += ws.radius;
      if (st.grounded) ++f.drivenGrounded;
    }
  }
  airTime_ = grounded_ ? 0 : airTime_ + f.dt;
  f.drivenRadius =
      drivenCount ? f.drivenRadius / static_cast<float>(drivenCount) : Handling::Drivetrain::kDefaultWheelRadius;
}

void VehicleController::lookAheadForBump(size_t i, const Vec3& origin, StepFrame& f) {
  // A car falling fast crosses a wheel's whole travel within one step: the ray, as long as
  // the travel, would find the ground only once the wheel is already past the top. So a
  // falling car looks as far ahead as it falls this step, for the bump stop alone.
  const WheelSettings& ws = wheels[i];
  const float fall = -f.vel.dot(f.up) * f.dt;
  if (!(fall > ws.travelDown) || f.bumpCount >= StepFrame::kMaxBumpContacts) return;
  const float reach = ws.travelUp + ws.travelDown + ws.radius;
  RaycastFilter filter;
  filter.ignore = body_;
  RaycastHit hit;
  if (!f.world->raycast(origin, -f.up, reach + Handling::Suspension::kBumpLookAhead * fall, hit, filter) ||
      !standsOn(hit.normal) || hit.body)
    return;
  f.bumps[f.bumpCount++] = {i, hit.point, ws.travelUp - (hit.distance - ws.radius)};
}

void VehicleController::holdAtBumpStops(StepFrame& f) {
  using Handling::Suspension;
  // Impulses one wheel after the other, a few rounds (each push changes how the car turns and
  // so what the others need); a wheel's total push never pulls the car down.
  std::array<float, StepFrame::kMaxBumpContacts> pushed{};
  for (int round = 0; round < Suspension::kBumpStopRounds; ++round) {
    for (size_t k = 0; k < f.bumpCount; ++k) {
      const StepFrame::BumpContact& c = f.bumps[k];
      const WheelSettings& ws = wheels[c.wheel];
      const float closing = -body_->pointVelocity(c.point).dot(f.up);  // m/s the ground rises into the car here
      // The most it may close this step and stay within the travel; past it, it is pushed back.
      const float gap = ws.travelUp - c.compression;
      const float allowed = gap >= 0 ? gap / f.dt : gap * Suspension::kBumpStopRecovery / f.dt;
      const float wanted = body_->effectiveMassAt(c.point, f.up) * (closing - allowed);
      const float total = std::max(0.0f, pushed[k] + wanted);
      const float impulse = total - pushed[k];
      pushed[k] = total;
      if (impulse == 0) continue;
      body_->addForceAtPosition(f.up * impulse, c.point, ForceMode::Impulse);
    }
  }
}

void VehicleController::runDrivetrain(StepFrame& f) {
  using Handling::Drivetrain;
  // The transmission picks a ratio, the engine answers with torque.
  readDriverIntent(f.forward, f.driveThrottle, f.brakeAmount);
  const float radius = std::max(f.drivenRadius, Drivetrain::kMinWheelRadius);
  const float wheelRpm = f.forward / radius * static_cast<float>(kRadSToRpm);
  f.ratio = reversing_ ? -Drivetrain::kFixedGearRatio : Drivetrain::kFixedGearRatio;
  f.clutch = f.drivenGrounded > 0;
  bool directionOk = true;
  float efficiency = Drivetrain::kFixedGearEfficiency;
  if (transmission_) {
    DrivetrainInput in;
    in.wheelRpm = wheelRpm;
    in.engineRpm = engine_ ? engine_->rpm() : 0;
    if (engine_) {
      in.idleRpm = engine_->idleRpm;
      in.maxRpm = engine_->maxRpm;
    }
    in.throttle = f.driveThrottle;
    in.wantReverse = brakeReverses && reversing_;
    in.grounded = f.drivenGrounded > 0;
    in.dt = f.dt;
    transmission_->step(in);
    f.ratio = transmission_->overallRatio();
    f.clutch = f.clutch && transmission_->clutchClosed();
    efficiency = transmission_->efficiency;
    if (brakeReverses) directionOk = reversing_ == transmission_->reversing();
  }
  float driveForce = 0;
  if (engine_) {
    const float coupled = f.clutch ? std::fabs(wheelRpm * f.ratio) : 0;
    const float torque = engine_->step(coupled, f.clutch, directionOk ? f.driveThrottle : 0, boost, f.dt);
    if (f.clutch && directionOk) driveForce = torque * f.ratio * efficiency / radius;
    if (f.ratio < 0 && f.forward < -reverseTopSpeed) driveForce = 0;
    if (engine_->boosting())
      body_->addForce(f.fwd * (engine_->boostThrust * (grounded_ ? 1.0f : Drivetrain::kAirborneBoostShare)));
  }
  f.perDrivenWheel = f.drivenGrounded ? driveForce / static_cast<float>(f.drivenGrounded) : 0;
}

void VehicleController::turnSteering(const StepFrame& f) {
  const float maxAngle = lerp(maxSteerAngle, highSpeedSteerAngle, clamp01(std::fabs(f.forward) / steerFadeSpeed));
  const float target = steering_ * maxAngle;
  const float rate = steerRate * (std::fabs(target) < std::fabs(steerAngle_) ? Handling::Steering::kReturnRate : 1.0f);
  steerAngle_ = moveTowards(steerAngle_, target, rate * f.dt);
}

void VehicleController::spinFreeWheel(const WheelSettings& ws, WheelState& st, const StepFrame& f) {
  using Handling::Tyres;
  float free = ws.driven && f.driveThrottle > Handling::Pedals::kCoastThrottle
                   ? (f.ratio < 0 ? -Tyres::kFreeSpinSpeed : Tyres::kFreeSpinSpeed) * f.driveThrottle
                   : 0.0f;
  st.angularSpeed = lerp(st.angularSpeed, free, std::min(1.0f, f.dt * Tyres::kFreeSpinResponse));
  st.lateralSlip = st.longitudinalSlip = 0;
  st.spinAngle = std::fmod(st.spinAngle + st.angularSpeed * f.dt * kRadToDeg, 360.0f);
}

void VehicleController::applyTyre(size_t i, const StepFrame& f) {
  using Handling::Tyres;
  const WheelSettings& ws = wheels[i];
  WheelState& st = state_[i];
  float angle = 0;
  if (steeringMode == SteeringMode::Crab) angle = steerAngle_;
  else if (steeringMode == SteeringMode::Front && ws.steered) angle = steerAngle_;
  st.steerAngle = angle;
  if (!st.grounded) {
    spinFreeWheel(ws, st, f);
    return;
  }
  // The patch's own axes: rolling direction `along` and `side`, both in the ground's plane.
  const Vec3 nrm = st.contactNormal;
  const Vec3 wf = angle != 0 ? f.steeredFwd : f.fwd;  // angle is the steering's or none
  const Vec3 along = (wf - nrm * wf.dot(nrm)).normalized();
  const Vec3 side = nrm.cross(along);
  Vec3 pv = body_->pointVelocity(st.contactPoint);
  if (st.groundBody && !st.groundBody->destroyed()) pv -= st.groundBody->pointVelocity(st.contactPoint);
  const float vLong = pv.dot(along), vLat = pv.dot(side);
  const float offRoad = clamp01(ws.offRoadGrip);
  const float muN = ws.grip * (st.surfaceGrip + (1 - st.surfaceGrip) * offRoad) * st.load;
  const float share =
      f.totalLoad > 0 ? f.mass * st.load / f.totalLoad : f.mass / static_cast<float>(f.wheelCount);
  const float stopForce = vLong * share / f.dt;  // what would stop this patch rolling now

  // Along the patch: drive against brakes, rolling resistance, engine braking and handbrake.
  float drive = ws.driven ? f.perDrivenWheel : 0;
  // Traction control: a driven tyre already sliding sideways gets less power, so full
  // throttle out of a corner does not spin the car.
  if (drive != 0 && tractionControl > 0)
    drive *= 1.0f - clamp01(tractionControl) * Tyres::kTractionCut *
                         clamp01((std::fabs(vLat) - Tyres::kTractionSlipStart) / Tyres::kTractionSlipRange);
  if (steeringMode == SteeringMode::Skid) {
    float sideSign = ws.position.x < 0 ? 1.0f : -1.0f;
    drive += sideSign * steering_ * skidTurnForce * f.staticLoad;
  }
  float resist = brakeForce * f.brakeAmount / static_cast<float>(f.wheelCount);
  resist += (rollingResistance + (f.coasting ? engineBraking : 0)) * st.load;
  const bool locked = ws.handbraked && handbrake_ > Handling::Pedals::kHandbrakeApplied;
  if (locked) resist += muN * Tyres::kLockedDrag * handbrake_;
  float longForce = drive - clampf(stopForce, -resist, resist);
  const float wantedLong = longForce;
  longForce = clampf(longForce, -muN, muN);

  // Across it: grip against sliding, less of it on the handbrake, once sliding, and for
  // what the tyre already spends along the patch.
  float latGrip = ws.handbraked ? lerp(1.0f, handbrakeGrip, handbrake_) : 1.0f;
  latGrip *= lerp(1.0f, slideGrip, clamp01((std::fabs(vLat) - Tyres::kSlideStart) / Tyres::kSlideRange));
  // Skid steering scrubs the tyres sideways, as tracks do, or the car could not pivot.
  float stiffness = lateralStiffness;
  if (steeringMode == SteeringMode::Skid) {
    latGrip *= lerp(1.0f, Tyres::kSkidSideGrip, std::fabs(steering_));
    stiffness *= lerp(1.0f, Tyres::kSkidSideStiffness, std::fabs(steering_));
  }
  const float used = muN > Tyres::kUnloaded ? std::fabs(longForce) / muN : 0.0f;
  float maxLat = muN * latGrip * std::sqrt(std::max(0.0f, 1.0f - Tyres::kCombinedGripLoss * used * used));
  const float latForce = clampf(-vLat * share / f.dt * stiffness, -maxLat, maxLat);

  const Vec3 force = along * longForce + side * latForce;
  const float lift = (f.com - st.contactPoint).dot(f.up) * (1.0f - clamp01(rollInfluence));
  body_->addForcesAtPositions(force, st.contactPoint + f.up * lift, nrm * st.load, st.contactPoint);
  if (st.groundBody && !st.groundBody->destroyed() && !st.groundBody->isKinematic())
    st.groundBody->addForceAtPosition(-(force + nrm * st.load), st.contactPoint);

  st.lateralSlip = vLat;
  st.longitudinalSlip = (wantedLong - longForce) / std::max(share, Tyres::kMinShare) * f.dt;
  float rolling = vLong / ws.radius;
  if (locked) rolling = 0;
  else if (std::fabs(wantedLong) > muN && ws.driven && drive != 0)
    rolling += (drive > 0 ? Tyres::kWheelspinSpeed : -Tyres::kWheelspinSpeed);
  st.angularSpeed = rolling;
  st.spinAngle = std::fmod(st.spinAngle + st.angularSpeed * f.dt * kRadToDeg, 360.0f);
}

void VehicleController::applyAir(const StepFrame& f) {
  using Handling::Air;
  body_->addForce(f.vel * (-airDrag * f.vel.length()));
  if (grounded_ >= Air::kDownforceWheels && f.up.y >= Air::kDownforceMinUpright)
    body_->addForce(f.up * (-downforce * f.forward * f.forward));
  if (grounded_ == 0 && (yaw_ != 0 || pitch_ != 0))
    body_->addTorque(f.rot * Vec3{pitch_ * airPitchRate, yaw_ * airYawRate, 0}, ForceMode::Acceleration);
}

void VehicleController::onUpdate() {
  for (size_t i = 0; i < wheels.size() && i < state_.size(); ++i) {
    SceneObject* v = wheels[i].visual;
    if (!v || v->destroyed()) continue;
    v->setLocalPosition(wheelLocalPosition(i));
    // Quat::euler(spin, steer, 0) without its third turn, and without the second on a
    // straight wheel: the same quaternion for two or one sine instead of three.
    const Quat spin = Quat::angleAxis(state_[i].spinAngle, Vec3::right());
    const float steer = state_[i].steerAngle;
    v->setLocalRotation(steer != 0 ? Quat::angleAxis(steer, Vec3::up()) * spin : spin);
  }
}

}  // namespace g51
