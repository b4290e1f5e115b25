#pragma once
// The simulated vehicle behind the instrument kit, as plain C++ with no engine.
//
// A four-wheeled car on flat ground: engine, clutch or torque converter, manual or automatic
// gearbox, centre and axle differentials, retarder, brakes, slip-based tyres, and the
// driving aids ABS, TCS, ESC, ASR and the steering aid. Longitudinal, lateral and yaw motion
// of the body; the drivetrain shafts and the tyre contacts are rows of a RowSolver.
//
// It owns its VehicleStateBus. Each physics step is split into integration steps of about
// settings.integrationStep; before each integration step the before-integration callbacks
// run, then the model reads InputChannel and SettingsChannel, integrates, and publishes every
// VehicleChannel item (scales as listed on VehicleStateBus). So a kit write made at any time
// is read by the next integration step, and what the model publishes is there for the next
// read.
//
// Items of the simulation's own (not used by the kit):
//   InputChannel item 5, kGearShiftRequest: driver gear steps, +n up, -n down. The model
//   takes the value and writes 0 back, so each write is one request.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Event.h"
#include "platform/vehicle_sim/RowSolver.h"
#include "platform/vehicle_sim/SimVehicleSettings.h"
#include "vehicle_ui/bus/VehicleStateBus.h"

namespace g51 {

class SimVehicleModel {
 public:
  static constexpr int kGearShiftRequest = 5;  ///< InputChannel item owned by the simulation
  static constexpr int kWheels = 4;
  /// Clutch pedal travel (0..1) from which a manual in gear lets the starter turn.
  static constexpr double kClutchDownForStarter = 0.9;

  explicit SimVehicleModel(SimVehicleSettings settings = {});

  const SimVehicleSettings& settings() const { return settings_; }
  VehicleStateBus& bus() { return bus_; }
  const VehicleStateBus& bus() const { return bus_; }

  /// Sets the gearbox to rest for the controller's type, starts the engine when configured
  /// to, and publishes the state. The starting input items (key, gear mode request) are
  /// written at construction. step() initializes first when it has not been done.
  void initialize();
  bool initialized() const { return initialized_; }

  /// Advances by one physics step of dt seconds. Does nothing while paused or for a dt that
  /// is not a positive finite number.
  void step(double dt);
  double time() const { return time_; }  ///< s of simulated time
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  // Before-integration-step notification.
  EventHandle addBeforeIntegrationStep(std::function<void()> callback) {
    return callbacks_.add(std::move(callback));
  }
  bool removeBeforeIntegrationStep(EventHandle handle) { return callbacks_.remove(handle); }
  std::size_t beforeIntegrationStepCount() const { return callbacks_.size(); }
  /// Where a throwing callback is reported (the others still run). Without one, the
  /// exception leaves step().
  void setCallbackErrorHandler(Event<>::ErrorHandler handler) {
    callbackErrors_ = std::move(handler);
  }

  // Controller configuration, changeable while driving.
  GearboxType gearboxType() const { return gearboxType_; }
  void setGearboxType(GearboxType type) { gearboxType_ = type; }
  ClutchType clutchType() const { return clutchType_; }
  void setClutchType(ClutchType type) { clutchType_ = type; }
  bool engineCanStall() const { return engine_.canStall(); }
  void setEngineCanStall(bool canStall) { engine_.setCanStall(canStall); }

  /// Gear-shift advice for the driver: toward 1 as the engine nears its best upshift speed
  /// (1 or more: shift up now), -1 or below when a downshift is due, 0 when there is nothing
  /// to advise (engine off, neutral, reverse, a shift under way, or the box shifting itself).
  double optimalGearShiftRatio() const;

  /// Ground friction multiplier: 1 dry tarmac, about 0.3 snow.
  double grip() const { return grip_; }
  void setGrip(double grip) { grip_ = grip > 0 ? grip : 0.0; }

  // The body, standing in for a rigid body until one carries it.
  const PlanarPose& pose() const { return chassis_.pose; }
  void setPose(const PlanarPose& pose);
  const BodyVelocity& velocity() const { return chassis_.velocity; }
  void setVelocity(const BodyVelocity& velocity) { chassis_.velocity = velocity; }
  /// A kinematic body is held where it is; the drivetrain still turns.
  bool kinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  /// N of extra force on the body in world axes (a push or a tow), kept until changed.
  void setExternalForce(double x, double z) { externalForce_ = {x, z}; }

  /// What the ground under one wheel gives it, found by the body's suspension.
  struct WheelGround {
    double load = 0;  ///< N pressing the tyre onto the ground; 0 when the wheel hangs free
    double grip = 1;  ///< friction multiplier of the surface (times grip())
  };
  /// Hands the model the ground under a body that the physics world moves: the wheel loads
  /// and surfaces, and the body's velocity in its own ground plane (x to its right, z ahead,
  /// yaw rate about its up axis). From then on the model no longer shifts load itself, and
  /// each step() leaves the tyre forces it worked out in tyreForce() for the body to apply.
  /// `gravity`: N of the body's weight along that plane (a slope), which the tyres meet
  /// within the step; the world applies the weight itself.
  void setGroundUnderBody(const std::array<WheelGround, kWheels>& ground, const BodyVelocity& velocity,
                          const PlaneVector& gravity = {});
  bool groundFromBody() const { return groundFromBody_; }
  /// N the tyre of `wheel` pushed the body with over the last step, in the body's ground plane
  /// (x right, z ahead; with the ground given by setGroundUnderBody).
  PlaneVector tyreForce(int wheel) const { return tyreImpulse_[index(wheel)]; }
  /// N of air drag and external force on the body over the last step, same axes.
  PlaneVector bodyForce() const { return bodyImpulse_; }

  /// Lifts the body by `height` m, stops it and sets it straight on its heading; wheels and
  /// shafts stop too. The engine keeps running.
  void liftAndRight(double height);

  // Figures for telemetry and tests.
  double forwardSpeed() const { return chassis_.forwardSpeed(); }  ///< m/s
  double engineRpm() const;                                         ///< rpm
  const Engine& engine() const { return engine_; }
  const Gearbox& gearbox() const { return gearbox_; }
  double wheelSlip(int wheel) const { return slip_[index(wheel)]; }       ///< slip ratio
  double wheelLoad(int wheel) const { return load_[index(wheel)]; }       ///< N
  double wheelSpeed(int wheel) const;                                     ///< rad/s
  double aidedSteering() const { return aidedSteering_; }                 ///< -1 .. 1
  double steerAngle() const { return steerAngle_; }  ///< rad, the front wheels' angle, positive to the right
  /// 0 locked .. 1 open for a friction disc; -1 for a torque converter (no lock to show).
  double clutchDisengagement() const {
    return clutchType_ == ClutchType::TorqueConverter ? -1.0 : clutchDisengagement_;
  }

  /// Whether the key's start position may crank: an automatic only in P or N, a manual in
  /// neutral or with the clutch pedal down (a torque converter has no pedal: neutral only).
  bool starterAllowed() const;

 private:
  enum Dof { kEngine, kPropshaft, kFrontAxle, kRearAxle, kWheel0, kBodyX = kWheel0 + 4, kBodyZ,
             kBodyYaw, kDofCount };
  struct Inputs {
    double steering = 0, throttle = 0, brake = 0, handbrake = 0, clutch = 0;  // -1..1, 0..1
    int gearModeRequest = 1, gearShift = 0, retarder = 0, ignitionKey = -1;
    int differentialLock = 0, drivelineOverride = 0, autoShiftOverride = 0;
    int absOverride = 0, escOverride = 0, tcsOverride = 0, asrOverride = 0, steerOverride = 0;
  };
  struct Acting {
    bool abs = false, tcs = false, esc = false, asr = false;
  };

  static std::size_t index(int wheel) { return static_cast<std::size_t>(wheel & 3); }
  void readBus();
  void integrate(double h);
  void addClutch(double h, double ratio);
  void addShiftClutch(double h);
  double shiftTorqueShare() const;  ///< 0..1 of the engine torque left during a power shift
  void addWheelRows(double h);
  void applyBodyForces(double h);
  void updateLoads(double h, double velocityXBefore, double velocityZBefore);
  void publish();

  SimVehicleSettings settings_;
  VehicleStateBus bus_;
  Chassis chassis_;
  Engine engine_;
  Clutch clutch_;
  Gearbox gearbox_;
  Driveline driveline_;
  Tyre tyre_;
  Brakes brakes_;
  Retarder retarder_;
  Abs abs_;
  Tcs tcs_;
  Esc esc_;
  Asr asr_;
  SteeringAid steeringAid_;
  RowSolver solver_;
  Event<> callbacks_;
  Event<>::ErrorHandler callbackErrors_;

  GearboxType gearboxType_;
  ClutchType clutchType_;
  double grip_;
  bool initialized_ = false;
  bool paused_ = false;
  bool kinematic_ = false;
  double time_ = 0;

  Inputs in_;
  Acting acting_;  ///< OR over the integration steps of the current physics step
  std::array<double, kDofCount> velocity_{};  ///< rad/s for shafts, m/s and rad/s for the body
  std::array<double, kDofCount> inverseMass_{};
  std::array<double, kWheels> slip_{};
  std::array<double, kWheels> travelSlip_{};
  std::array<double, kWheels> wheelGrip_{1, 1, 1, 1};  ///< surface under each wheel
  std::array<std::pair<int, int>, kWheels> tyreRows_{};  ///< long, lateral row or -1
  std::array<std::pair<PlaneVector, PlaneVector>, kWheels> tyreAxes_{};  ///< t, n of those rows
  std::array<PlaneVector, kWheels> tyreImpulse_{};  ///< N s over the step, then N
  PlaneVector bodyImpulse_;                         ///< N s over the step, then N
  PlaneVector gravityInPlane_;                      ///< N, with the ground from the body
  bool groundFromBody_ = false;  ///< slip_ with the sign of the travel: < 0 locking
  std::array<double, kWheels> load_{};  ///< N
  std::array<bool, kWheels> driven_{};
  PlaneVector externalForce_;
  double steerAngle_ = 0;          ///< rad, road wheel angle of the last step
  double aidedSteering_ = 0;       ///< -1..1
  double clutchDisengagement_ = 0; ///< 0..1 of the friction disc at the last step
  double couplingTorque_ = 0;      ///< Nm the clutch or converter took from the engine when last engaged
  int clutchRow_ = -1;             ///< solver row of the friction disc this step, or -1
  double longitudinalAccel_ = 0;   ///< m/s^2 along the body, smoothed, for load transfer
  double lateralAccel_ = 0;        ///< m/s^2 to the body's right, smoothed
};

}  // namespace g51
