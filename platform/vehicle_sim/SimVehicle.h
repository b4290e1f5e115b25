#pragma once
// The simulated vehicle as a component: owns the drivetrain model (and through it the
// VehicleStateBus) and steps it in every physics step with the runtime's physics step length.
//
// What the kit uses: bus(), simulationTime(), the before-integration-step callbacks,
// isActiveAndEnabled(), initialized(), paused(), rigidBody(), and reset (SimVehicleReset).
//
// Each physics step, while active and enabled, not paused and initialized:
//   1. the SimVehicleController on the same object (if any) hands its gearbox type, clutch
//      type and can-stall flag to the model;
//   2. the model runs its integration steps; before each one the before-integration-step
//      event is raised (a handler that throws is logged with the object's name and the
//      step goes on);
//   3. the controller gets the new gear-shift advice.
// With a dynamic RigidBody on the object in the physics world, the world carries the car:
// a PhysicsChassis casts the suspension rays, hands the model its wheel loads and the body's
// velocity, and puts the tyre and suspension forces on the body (see PhysicsChassis.h). At
// start the vehicle gives the body its mass and centre of gravity.
// Without one (tests of the drivetrain alone), the model moves its body on flat ground and
// the object's transform follows the model's pose. Either way initialization happens at
// start: the model takes the object's position and heading and publishes its first state.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/vehicle_sim/PhysicsChassis.h"
#include "platform/vehicle_sim/SimVehicleModel.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {

class RigidBody;
class SimVehicleController;

class SimVehicle : public Component {
 public:
  static constexpr const char* kClassName = "SimVehicle";
  const char* className() const override { return kClassName; }

  explicit SimVehicle(SimVehicleSettings settings = {});
  ~SimVehicle() override;

  VehicleStateBus& bus() { return model_->bus(); }
  const VehicleStateBus& bus() const { return model_->bus(); }
  SimVehicleModel& model() { return *model_; }
  const SimVehicleModel& model() const { return *model_; }

  /// Seconds of simulated time, advanced by every integration step.
  double simulationTime() const { return simulationTime_; }

  /// No-argument callbacks run before each integration step (there are several integration
  /// steps per physics step). Add when enabled, remove when disabled.
  Event<>& beforeIntegrationStep() { return beforeIntegrationStep_; }

  /// True once the vehicle has set up its model (after its first start).
  bool initialized() const { return initialized_; }
  /// A paused vehicle does not advance: simulation time stands still and the bus keeps its values.
  bool paused() const { return paused_; }
  void setPaused(bool paused);

  /// The body the vehicle moves; null when it runs without the physics world.
  RigidBody* rigidBody() const;
  /// True while the physics world carries the car (a dynamic body in the world).
  bool carriedByPhysics() const;
  /// The suspension and tyre contacts of a car the physics world carries.
  const PhysicsChassis& chassis() const { return *chassis_; }
  /// After the body was put somewhere else: the suspension forgets its last motion.
  void bodyReset() { chassis_->reset(); }

  /// True while VehicleChannel holds exactly what the simulation last published: the kit
  /// must never write that channel, and the reliability checks hold it to that.
  bool vehicleChannelAsPublished() const;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onPhysicsStep() override;

 protected:
  /// The simulation calls this right after it has written VehicleChannel in a step.
  void markVehicleChannelPublished();

  /// Runs the callbacks and advances the simulation time by `dt`; the model steps between.
  void runBeforeIntegrationStep() { beforeIntegrationStep_.raise(); }
  void advanceSimulationTime(double dt) { simulationTime_ += dt; }
  void setInitialized(bool v) { initialized_ = v; }

 private:
  void initializeModel();
  void applyController(SimVehicleController* controller);
  void moveObjectToModel();
  void stepOnBody(float dt);
  void afterStep(SimVehicleController* controller);

  std::unique_ptr<SimVehicleModel> model_;
  std::unique_ptr<PhysicsChassis> chassis_;
  Event<> beforeIntegrationStep_;
  std::vector<int32_t> published_;
  double simulationTime_ = 0;
  double groundHeight_ = 0;  ///< m, the object's height at start: where its wheels rest
  bool initialized_ = false;
  EventHandle stepListener_;  ///< stepOnBody() before every world step, while enabled
  bool paused_ = false;
};

}  // namespace g51
