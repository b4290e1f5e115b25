#include "platform/arcade/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/arcade/ArcadeSettings.h"
#include "platform/arcade/Transmission.h"
#include "platform/arcade/VehicleEngine.h"
#include "platform/core/Bindings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Units.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace g51 {

namespace {

float unit(float v) { return std::isfinite(v) ? clamp01(v) : 0.0f; }
float signedUnit(float v) { return std::isfinite(v) ? clampf(v, -1, 1) : 0.0f; }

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
  driveThrottle = throttle_;
  brakeAmount = brake_;
  if (brakeReverses) {
    // Brake at (nearly) a standstill means "back up"; throttle near a standstill means "go".
    if (!reversing_ && brake_ > 0.1f && throttle_ < 0.1f && forward < 0.8f) reversing_ = true;
    else if (reversing_ && throttle_ > 0.1f && forward > -0.8f) reversing_ = false;
    if (reversing_) {
      driveThrottle = brake_;
      brakeAmount = throttle_;
      if (forward > 0.8f) {  // still rolling forward: the brake only brakes until stopped
        driveThrottle = 0;
        brakeAmount = std::max(brake_, throttle_);
      }
    } else if (forward < -0.8f && throttle_ > 0.1f) {
      driveThrottle = 0;  // rolling backward: the throttle brakes first
      brakeAmount = std::max(brake_, throttle_);
    }
  } else {
    reversing_ = transmission_ && transmission_->reversing();
  }
}

void VehicleController::simulate(float dt) {
  PhysicsWorld* w = world();
  if (!w || !body_ || body_->destroyed() || !body_->inWorld() || body_->isKinematic() || wheels.empty() ||
      !(dt > 0)) {
    grounded_ = 0;
    return;
  }
  if (state_.size() != wheels.size()) state_.resize(wheels.size());
  SceneObject& o = object();
  const Quat rot = o.rotation();
  const Vec3 pos = o.position();
  const Vec3 up = rot.up(), fwd = rot.forward();
  const Vec3 vel = body_->velocity();
  const float forward = vel.dot(fwd);
  const float mass = std::max(body_->mass, 1.0f);
  const size_t n = wheels.size();
  const float staticLoad = mass * gravity() / static_cast<float>(n);

  // 1. Suspension: one ray per wheel from the top of its travel, skipping triggers and the
  //    car's own chassis.
  RaycastFilter filter;
  filter.ignore = body_;
  grounded_ = 0;
  int drivenGrounded = 0, drivenCount = 0;
  float drivenRadius = 0, totalLoad = 0;
  for (size_t i = 0; i < n; ++i) {
    const WheelSettings& ws = wheels[i];
    WheelState& st = state_[i];
    const float prev = st.compression;
    const bool was = st.grounded;
    const Vec3 origin = pos + rot * (ws.position + Vec3{0, ws.travelUp, 0});
    RaycastHit hit;
    if (w->raycast(origin, -up, ws.travelUp + ws.travelDown + ws.radius, hit, filter)) {
      st.grounded = true;
      st.compression = ws.travelUp - (hit.distance - ws.radius);
      st.contactPoint = hit.point;
      st.contactNormal = hit.normal;
      st.groundBody = hit.body;
      float compressionSpeed = was ? (st.compression - prev) / dt : -body_->pointVelocity(hit.point).dot(up);
      float f = staticLoad + ws.springRate * st.compression + ws.damping * compressionSpeed;
      if (st.compression > ws.travelUp) f += ws.springRate * 6 * (st.compression - ws.travelUp);  // bump stop
      st.load = clampf(f, 0, staticLoad * 12);
      totalLoad += st.load;
      ++grounded_;
    } else {
      st.grounded = false;
      st.compression = -ws.travelDown;
      st.load = 0;
      st.groundBody = nullptr;
    }
    if (ws.driven) {
      ++drivenCount;
      drivenRadius += ws.radius;
      if (st.grounded) ++drivenGrounded;
    }
  }
  airTime_ = grounded_ ? 0 : airTime_ + dt;
  drivenRadius = drivenCount ? drivenRadius / static_cast<float>(drivenCount) : 0.33f;

  // 2. Drivetrain: the transmission picks a ratio, the engine answers with torque.
  float driveThrottle, brakeAmount;
  readDriverIntent(forward, driveThrottle, brakeAmount);
  const float wheelRpm = forward / std::max(drivenRadius, 0.05f) * static_cast<float>(kRadSToRpm);
  float ratio = reversing_ ? -8.0f : 8.0f;  // a car without transmission: one fixed gear
  bool clutch = drivenGrounded > 0;
  bool directionOk = true;
  float efficiency = 0.85f;
  if (transmission_) {
    DrivetrainInput in;
    in.wheelRpm = wheelRpm;
    in.engineRpm = engine_ ? engine_->rpm() : 0;
    if (engine_) {
      in.idleRpm = engine_->idleRpm;
      in.maxRpm = engine_->maxRpm;
    }
    in.throttle = driveThrottle;
    in.wantReverse = brakeReverses && reversing_;
    in.grounded = drivenGrounded > 0;
    in.dt = dt;
    transmission_->step(in);
    ratio = transmission_->overallRatio();
    clutch = clutch && transmission_->clutchClosed();
    efficiency = transmission_->efficiency;
    if (brakeReverses) directionOk = reversing_ == transmission_->reversing();
  }
  float driveForce = 0;
  if (engine_) {
    const float coupled = clutch ? std::fabs(wheelRpm * ratio) : 0;
    const float torque = engine_->step(coupled, clutch, directionOk ? driveThrottle : 0, boost, dt);
    if (clutch && directionOk) driveForce = torque * ratio * efficiency / std::max(drivenRadius, 0.05f);
    if (ratio < 0 && forward < -reverseTopSpeed) driveForce = 0;
    if (engine_->boosting()) body_->addForce(fwd * (engine_->boostThrust * (grounded_ ? 1.0f : 0.5f)));
  }
  const float perDrivenWheel = drivenGrounded ? driveForce / static_cast<float>(drivenGrounded) : 0;

  // 3. Steering narrows with speed so the car stays controllable flat out.
  const float maxAngle = lerp(maxSteerAngle, highSpeedSteerAngle, clamp01(std::fabs(forward) / steerFadeSpeed));
  const float target = steering_ * maxAngle;
  const float rate = steerRate * (std::fabs(target) < std::fabs(steerAngle_) ? 1.6f : 1.0f);
  steerAngle_ = moveTowards(steerAngle_, target, rate * dt);

  // 4. Tyres: grip against sideways sliding, drive, brakes and handbrake at each contact.
  const Vec3 com = body_->worldCenterOfMass();
  const bool coasting = driveThrottle < 0.05f && clutch;
  for (size_t i = 0; i < n; ++i) {
    const WheelSettings& ws = wheels[i];
    WheelState& st = state_[i];
    float angle = 0;
    if (steeringMode == SteeringMode::Crab) angle = steerAngle_;
    else if (steeringMode == SteeringMode::Front && ws.steered) angle = steerAngle_;
    st.steerAngle = angle;
    if (!st.grounded) {
      // A wheel in the air spins down, or up with the throttle if driven.
      float free = ws.driven && driveThrottle > 0.05f ? (ratio < 0 ? -40.0f : 40.0f) * driveThrottle : 0.0f;
      st.angularSpeed = lerp(st.angularSpeed, free, std::min(1.0f, dt * 1.5f));
      st.lateralSlip = st.longitudinalSlip = 0;
      st.spinAngle = std::fmod(st.spinAngle + st.angularSpeed * dt * kRadToDeg, 360.0f);
      continue;
    }
    const Vec3 nrm = st.contactNormal;
    const Vec3 wf = angle != 0 ? Quat::angleAxis(angle, up) * fwd : fwd;
    const Vec3 f = (wf - nrm * wf.dot(nrm)).normalized();
    const Vec3 s = nrm.cross(f);
    Vec3 pv = body_->pointVelocity(st.contactPoint);
    if (st.groundBody && !st.groundBody->destroyed()) pv -= st.groundBody->pointVelocity(st.contactPoint);
    const float vLong = pv.dot(f), vLat = pv.dot(s);
    const float muN = ws.grip * st.load;
    const float share = totalLoad > 0 ? mass * st.load / totalLoad : mass / static_cast<float>(n);
    const float stopForce = vLong * share / dt;  // what would stop this patch rolling now

    float drive = ws.driven ? perDrivenWheel : 0;
    // Traction control: a driven tyre already sliding sideways gets less power, so full
    // throttle out of a corner does not spin the car.
    if (drive != 0 && tractionControl > 0)
      drive *= 1.0f - clamp01(tractionControl) * 0.75f * clamp01((std::fabs(vLat) - 0.8f) / 2.5f);
    if (steeringMode == SteeringMode::Skid) {
      float side = ws.position.x < 0 ? 1.0f : -1.0f;
      drive += side * steering_ * skidTurnForce * staticLoad;
    }
    float resist = brakeForce * brakeAmount / static_cast<float>(n);
    resist += (rollingResistance + (coasting ? engineBraking : 0)) * st.load;
    const bool locked = ws.handbraked && handbrake_ > 0.05f;
    if (locked) resist += muN * 0.8f * handbrake_;
    float longForce = drive - clampf(stopForce, -resist, resist);
    const float wantedLong = longForce;
    longForce = clampf(longForce, -muN, muN);

    float latGrip = ws.handbraked ? lerp(1.0f, handbrakeGrip, handbrake_) : 1.0f;
    latGrip *= lerp(1.0f, slideGrip, clamp01((std::fabs(vLat) - 2.0f) / 6.0f));
    // Skid steering scrubs the tyres sideways, as tracks do, or the car could not pivot.
    float stiffness = lateralStiffness;
    if (steeringMode == SteeringMode::Skid) {
      latGrip *= lerp(1.0f, 0.3f, std::fabs(steering_));
      stiffness *= lerp(1.0f, 0.05f, std::fabs(steering_));
    }
    const float used = muN > 1e-3f ? std::fabs(longForce) / muN : 0.0f;
    float maxLat = muN * latGrip * std::sqrt(std::max(0.0f, 1.0f - 0.6f * used * used));
    const float latForce = clampf(-vLat * share / dt * stiffness, -maxLat, maxLat);

    const Vec3 force = f * longForce + s * latForce;
    const float lift = (com - st.contactPoint).dot(up) * (1.0f - clamp01(rollInfluence));
    body_->addForceAtPosition(force, st.contactPoint + up * lift);
    body_->addForceAtPosition(nrm * st.load, st.contactPoint);
    if (st.groundBody && !st.groundBody->destroyed() && !st.groundBody->isKinematic())
      st.groundBody->addForceAtPosition(-(force + nrm * st.load), st.contactPoint);

    st.lateralSlip = vLat;
    st.longitudinalSlip = (wantedLong - longForce) / std::max(share, 1.0f) * dt;
    float rolling = vLong / ws.radius;
    if (locked) rolling = 0;
    else if (std::fabs(wantedLong) > muN && ws.driven && drive != 0) rolling += (drive > 0 ? 12.0f : -12.0f);
    st.angularSpeed = rolling;
    st.spinAngle = std::fmod(st.spinAngle + st.angularSpeed * dt * kRadToDeg, 360.0f);
  }

  // 5. Air: drag always, downforce on the ground, and the yaw and pitch inputs in the air.
  body_->addForce(vel * (-airDrag * vel.length()));
  // Downforce presses the car onto a road, not onto a wall: with the car standing steeper than
  // 60 degrees it would hold the tyres against a fence or cliff face and let the throttle climb it.
  if (grounded_ >= 2 && up.y >= 0.5f) body_->addForce(up * (-downforce * forward * forward));
  if (grounded_ == 0 && (yaw_ != 0 || pitch_ != 0))
    body_->addTorque(rot * Vec3{pitch_ * airPitchRate, yaw_ * airYawRate, 0}, ForceMode::Acceleration);
}

void VehicleController::onUpdate() {
  for (size_t i = 0; i < wheels.size() && i < state_.size(); ++i) {
    SceneObject* v = wheels[i].visual;
    if (!v || v->destroyed()) continue;
    v->setLocalPosition(wheelLocalPosition(i));
    v->setLocalRotation(Quat::euler(state_[i].spinAngle, state_[i].steerAngle, 0));
  }
}

}  // namespace g51
