/*
 * Runs the drivetrain model as a scene component along one of two paths. When a dynamic body in a
 * PhysicsWorld carries the car, the world's step listener calls stepOnBody() and the chassis steps
 * the model; otherwise onPhysicsStep() steps it directly and copies its pose to the object. Both
 * ask carriedByPhysics() and act on opposite answers, which keeps the model from being stepped
 * twice. Setup happens in onStart() or the first physics step, whichever comes first, and the
 * listener does nothing until then. Both paths apply the controller before the step and finish in
 * afterStep().
 */
#include "platform/vehicle_sim/SimVehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle_sim/SimVehicleController.h"

namespace g51 {

// The settings are moved into the model, so the chassis must be built after it and read them from
// there.
SimVehicle::SimVehicle(SimVehicleSettings settings)
    : model_(std::make_unique<SimVehicleModel>(std::move(settings))),
      chassis_(std::make_unique<PhysicsChassis>(model_->settings())) {
  // One model callback raises the event the kit's widgets attach to, with the clock as the
  // model has it at that integration step.
  model_->addBeforeIntegrationStep([this] {
    simulationTime_ = model_->time();
    runBeforeIntegrationStep();
  });
}

SimVehicle::~SimVehicle() = default;

void SimVehicle::setPaused(bool paused) {
  paused_ = paused;
  // The model holds its own flag because its step() can also be called directly through model().
  model_->setPaused(paused);
}

// Looked up on each call, so a body added or removed later is noticed.
RigidBody* SimVehicle::rigidBody() const {
  return attached() ? object().getComponent<RigidBody>() : nullptr;
}

bool SimVehicle::carriedByPhysics() const {
  const RigidBody* body = rigidBody();
  // The cast matters beyond this test: stepOnBody() relies on it when it casts the same pointer
  // statically.
  return body && body->enabled() && body->inWorld() && !body->isKinematic() &&
         dynamic_cast<PhysicsWorld*>(runtime().physics()) != nullptr;
}

void SimVehicle::markVehicleChannelPublished() {
  auto ch = bus().channel(VehicleStateBus::kVehicleChannel);
  published_.assign(ch.begin(), ch.end());
}

bool SimVehicle::vehicleChannelAsPublished() const {
  auto ch = bus().channel(VehicleStateBus::kVehicleChannel);
  // Before the first publication there is no copy to compare with, so only an all-zero channel
  // passes.
  if (published_.empty()) {
    for (int32_t v : ch)
      if (v != 0) return false;
    return true;
  }
  // The four-iterator form also compares lengths, so a channel of another size counts as changed.
  return std::equal(ch.begin(), ch.end(), published_.begin(), published_.end());
}

void SimVehicle::onStart() {
  if (!initialized_) initializeModel();
}

void SimVehicle::initializeModel() {
  const SceneObject& o = object();
  const Vec3 p = o.position();
  groundHeight_ = p.y;
  PlanarPose pose;
  pose.x = p.x;
  pose.z = p.z;
  pose.heading = static_cast<double>(o.eulerAngles().y) * kDegToRad;
  model_->setPose(pose);
  // Must come before initialize(), which resets the gearbox to the type set at that moment.
  applyController(o.getComponent<SimVehicleController>());
  model_->initialize();
  if (RigidBody* body = o.getComponent<RigidBody>()) {
    body->mass = static_cast<float>(model_->settings().chassis.mass);
    body->centerOfMass = chassis_->centreOfGravity();
    body->canSleep = false;
    body->refresh();
  }
  model_->setCallbackErrorHandler([this](const std::exception& e) {
    runtime().log().error("before-integration-step handler of SimVehicle on \"" +
                          object().name() + "\" failed: " + e.what());
  });
  simulationTime_ = model_->time();
  // Initializing the model publishes its first state; the copy is taken here so that state counts
  // as the simulation's own.
  markVehicleChannelPublished();
  setInitialized(true);
}

void SimVehicle::applyController(SimVehicleController* controller) {
  if (!controller) return;
  // Values outside the codes are ignored: the model keeps what it had.
  if (controller->gearboxType == SimVehicleController::kGearboxManual)
    model_->setGearboxType(GearboxType::Manual);
  else if (controller->gearboxType == SimVehicleController::kGearboxAutomatic)
    model_->setGearboxType(GearboxType::Automatic);
  if (controller->clutchType == SimVehicleController::kClutchFrictionDisc)
    model_->setClutchType(ClutchType::FrictionDisc);
  else if (controller->clutchType == SimVehicleController::kClutchTorqueConverter)
    model_->setClutchType(ClutchType::TorqueConverter);
  // Unlike the two codes above, this flag has no ignored values and is taken over whenever a
  // controller exists.
  model_->setEngineCanStall(controller->engineCanStall);
}

void SimVehicle::onEnable() {
  // The world calls this right before it steps, after putting back the true poses of
  // interpolated bodies, so the rays start where the body really is.
  if (auto* world = runtime().physicsWorld()) {
    world->removeStepListener(stepListener_);  // at most one listener per vehicle
    stepListener_ = world->addStepListener(*this, [this](float dt) { stepOnBody(dt); });
  }
}

void SimVehicle::onDisable() {
  if (auto* world = runtime().physicsWorld()) world->removeStepListener(stepListener_);
  stepListener_ = {};
}

void SimVehicle::onPhysicsStep() {
  // Covers a physics step that arrives before onStart(); the flag keeps setup from running again.
  if (!initialized_) initializeModel();
  if (paused_ || carriedByPhysics()) return;  // a car on the world steps in stepOnBody
  SimVehicleController* controller = object().getComponent<SimVehicleController>();
  applyController(controller);
  model_->step(runtime().time().fixedDeltaTime());
  afterStep(controller);
  moveObjectToModel();
}

void SimVehicle::stepOnBody(float dt) {
  if (!initialized_ || paused_ || !carriedByPhysics()) return;
  SimVehicleController* controller = object().getComponent<SimVehicleController>();
  // Settings are handed over before every step, so a change made in the controller takes effect in
  // the next one.
  applyController(controller);
  chassis_->step(*model_, *rigidBody(), *static_cast<PhysicsWorld*>(runtime().physics()), dt);
  afterStep(controller);
}

void SimVehicle::afterStep(SimVehicleController* controller) {
  // Callbacks last saw the clock before the final integration step. With four steps of 0.005 s
  // from 1.0 s, they end at 1.015 and this brings the time to 1.02.
  simulationTime_ = model_->time();
  markVehicleChannelPublished();
  if (controller)
    controller->setOptimalGearShiftRatio(static_cast<float>(model_->optimalGearShiftRatio()));
}

void SimVehicle::moveObjectToModel() {
  const PlanarPose& pose = model_->pose();
  // The model's height counts from its flat ground, so the start height is added: an object
  // started at 2 m and lifted by 0.5 m sits at 2.5 m.
  const Vec3 position{static_cast<float>(pose.x), static_cast<float>(groundHeight_ + pose.height),
                      static_cast<float>(pose.z)};
  // The planar pose has a heading but no pitch or roll, so those angles are 0 and the object stays
  // upright.
  const Quat rotation = Quat::euler(0, static_cast<float>(pose.heading * kRadToDeg), 0);
  SceneObject& o = object();
  o.setPosition(position);
  o.setRotation(rotation);
  if (RigidBody* body = rigidBody(); body && !body->isKinematic()) {
    // A body outside the physics world only keeps the model's motion for whoever reads it.
    const BodyVelocity& v = model_->velocity();
    body->teleport(position, rotation);
    body->setVelocity({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
    body->setAngularVelocity({0, static_cast<float>(v.yawRate), 0});
  }
}

}  // namespace g51
