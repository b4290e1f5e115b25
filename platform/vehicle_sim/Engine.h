#pragma once
// The combustion engine: full-throttle torque curve, idle control, rev limiter, starter and
// stall. The crankshaft speed itself is a degree of freedom of the vehicle's solver; the
// engine turns that speed and the driver's controls into torque and keeps its own state
// (running, stalled, cranking).
#include <utility>
#include <vector>

namespace g51 {

struct EngineSettings {
  /// Full-throttle torque: (rpm, Nm) points in rising rpm, interpolated linearly and held
  /// flat beyond the ends.
  std::vector<std::pair<double, double>> torqueCurve{
      {0, 110}, {1000, 175}, {2500, 235}, {4000, 265}, {5500, 250}, {6500, 215}, {7500, 160}};
  double idleRpm = 800;              ///< rpm the idle control holds with the pedal released
  double revLimiterRpm = 6800;       ///< rpm: fuel is cut above this
  double revLimiterHysteresisRpm = 200;  ///< rpm below the limit at which fuel returns
  double stallRpm = 450;             ///< rpm: a running engine below this dies if it can stall
  double inertia = 0.2;              ///< kg m^2, crankshaft and flywheel
  double frictionTorque = 12;        ///< Nm, speed-independent internal friction
  double viscousFriction = 0.025;    ///< Nm per rad/s
  double pumpingLoss = 0.06;         ///< Nm per rad/s with the throttle shut (engine braking)
  double starterTorque = 80;         ///< Nm the starter gives at 0 rpm
  double starterMaxRpm = 350;        ///< rpm at which the starter's torque has fallen to 0
  double catchRpm = 200;             ///< rpm the starter must reach before the engine fires
  double crankTimeToStart = 0.4;     ///< s of cranking at or above catchRpm before it runs
  double idleBaseThrottle = 0.08;    ///< 0..1 throttle the idle control gives at idle rpm
  double idleGainPerRpm = 1.0 / 250; ///< extra throttle per rpm below idle
  bool canStall = true;              ///< configured; the controller may change it at run time

  /// Throws std::invalid_argument naming the first bad value.
  void validate() const;
  double maxTorqueAt(double rpm) const;  ///< Nm at full throttle
  double peakTorque() const;             ///< Nm, highest point of the curve
};

class Engine {
 public:
  explicit Engine(EngineSettings settings);

  const EngineSettings& settings() const { return settings_; }
  bool canStall() const { return canStall_; }
  void setCanStall(bool canStall) { canStall_ = canStall; }

  /// Torque on the crankshaft (Nm) for this integration step, friction excluded (the solver
  /// carries it as a clamped row, frictionTorque()). `ignitionKey`: -1 off, 0 on, 1 start;
  /// `throttle` 0..1 from the pedal, `throttleLimit` 0..1 from traction control.
  double driveTorque(double omegaRadS, int ignitionKey, double throttle, double throttleLimit);
  /// Nm of speed-independent friction, for the solver's friction row.
  double frictionTorque() const { return settings_.frictionTorque; }
  /// Nm per rad/s of losses proportional to speed at the last driveTorque's throttle.
  double viscousLoss() const;

  /// State changes after the step: the starter bringing the engine to life, a stall, the
  /// key switching it off.
  void afterStep(double dt, double omegaRadS, int ignitionKey);

  bool running() const { return running_; }
  bool stalled() const { return stalled_; }
  bool cranking() const { return cranking_; }
  double load() const { return load_; }  ///< 0..1 share of the available torque in use

  /// Puts the engine straight into idle (a vehicle configured to start with it running).
  void startRunning();
  void stop();

 private:
  EngineSettings settings_;
  bool canStall_;
  bool running_ = false;
  bool stalled_ = false;
  bool cranking_ = false;
  bool limiterCut_ = false;
  bool overStallRpm_ = false;  ///< has run above stallRpm since it fired (no stall before)
  double sinceFired_ = 0;  ///< s since it fired without yet passing stallRpm
  double crankTime_ = 0;   ///< s spent cranking at or above catch rpm
  double throttle_ = 0;    ///< 0..1 effective throttle of the last step
  double load_ = 0;
};

}  // namespace g51
