#pragma once
// The simulated vehicle as the instrument kit sees it. This header is the contract the kit
// codes against (fixed first, so the kit and the simulation could be written side by side);
// the drivetrain model behind it steps in onPhysicsStep.
//
// What the kit uses: bus(), simulationTime(), the before-integration-step callbacks,
// isActiveAndEnabled(), initialized(), paused(), rigidBody(), and reset (SimVehicleReset).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {

class RigidBody;

class SimVehicle : public Component {
 public:
  static constexpr const char* kClassName = "SimVehicle";
  const char* className() const override { return kClassName; }

  SimVehicle();
  ~SimVehicle() override;

  VehicleStateBus& bus() { return bus_; }
  const VehicleStateBus& bus() const { return bus_; }

  /// Seconds of simulated time, advanced by every integration step.
  double simulationTime() const { return simulationTime_; }

  /// No-argument callbacks run before each integration step (there may be several
  /// integration steps per physics step). Add when enabled, remove when disabled.
  Event<>& beforeIntegrationStep() { return beforeIntegrationStep_; }

  /// True once the vehicle has set up its model (after its first start).
  bool initialized() const { return initialized_; }
  /// A paused vehicle does not advance: simulation time stands still and the bus keeps its values.
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  /// The body the vehicle moves; may be null when it runs without the physics world.
  RigidBody* rigidBody() const;

  /// Integration steps per physics step.
  int substeps = 4;

  /// True while VehicleChannel holds exactly what the simulation last published: the kit
  /// must never write that channel, and the reliability checks hold it to that.
  bool vehicleChannelAsPublished() const;

 protected:
  /// The simulation calls this right after it has written VehicleChannel in a step.
  void markVehicleChannelPublished();

  /// Runs the callbacks and advances the simulation time by `dt`; the model steps between.
  void runBeforeIntegrationStep() { beforeIntegrationStep_.raise(); }
  void advanceSimulationTime(double dt) { simulationTime_ += dt; }
  void setInitialized(bool v) { initialized_ = v; }

 private:
  VehicleStateBus bus_;
  Event<> beforeIntegrationStep_;
  std::vector<int32_t> published_;
  double simulationTime_ = 0;
  bool initialized_ = false;
  bool paused_ = false;
};

}  // namespace g51
