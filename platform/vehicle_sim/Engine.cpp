/*
 * Models engine torque and the running, cranking and stalled states. In each step driveTorque()
 * comes first, turning shaft speed, key and throttle into torque and storing the effective
 * throttle that viscousLoss() then uses. afterStep() takes the resulting speed and decides whether
 * the engine fires, stalls or is switched off, which the next driveTorque() acts on. A negative
 * key means off and 1 cranks; other values keep a running engine running.
 */
#include "platform/vehicle_sim/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/vehicle_sim/FixedPoint.h"

namespace g51 {

namespace {
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("EngineSettings: ") + what);
}
}  // namespace

void EngineSettings::validate() const {
  // Must come first, since the curve lookup reads the front and back points without checking.
  require(!torqueCurve.empty(), "the torque curve needs at least one point");
  for (size_t i = 0; i < torqueCurve.size(); ++i) {
    require(std::isfinite(torqueCurve[i].first) && std::isfinite(torqueCurve[i].second),
            "torque curve values must be finite");
    require(torqueCurve[i].second >= 0, "torque curve values must not be negative");
    // Strictly rising rpm also keeps the interpolation in maxTorqueAt() from dividing by zero.
    if (i > 0)
      require(torqueCurve[i].first > torqueCurve[i - 1].first,
              "torque curve rpm must rise from point to point");
  }
  require(peakTorque() > 0, "the torque curve must reach above 0 Nm");
  require(stallRpm > 0 && stallRpm < idleRpm, "stallRpm must lie between 0 and idleRpm");
  require(idleRpm < revLimiterRpm, "idleRpm must lie below revLimiterRpm");
  // Keeps the speed at which fuel returns above idle, so the limiter can't hold the engine cut
  // down to idle speed.
  require(revLimiterHysteresisRpm >= 0 && revLimiterHysteresisRpm < revLimiterRpm - idleRpm,
          "revLimiterHysteresisRpm must be between 0 and the idle-to-limit range");
  require(inertia > 0, "inertia must be above 0 kg m^2");
  require(frictionTorque >= 0 && viscousFriction >= 0 && pumpingLoss >= 0,
          "losses must not be negative");
  // Starter torque fades to zero at starterMaxRpm, so that speed has to lie above catchRpm for
  // cranking to get there.
  require(starterTorque > 0 && starterMaxRpm > catchRpm && catchRpm > 0,
          "the starter must reach catchRpm (starterMaxRpm > catchRpm > 0, starterTorque > 0)");
  require(crankTimeToStart >= 0, "crankTimeToStart must not be negative");
  require(idleBaseThrottle >= 0 && idleBaseThrottle <= 1 && idleGainPerRpm >= 0,
          "idle control: base throttle 0..1 and a non-negative gain");
}

double EngineSettings::maxTorqueAt(double rpm) const {
  // Outside the curve the nearest end point's torque holds; nothing is extrapolated.
  if (rpm <= torqueCurve.front().first) return torqueCurve.front().second;
  for (size_t i = 1; i < torqueCurve.size(); ++i) {
    const auto& [r1, t1] = torqueCurve[i];
    if (rpm <= r1) {
      const auto& [r0, t0] = torqueCurve[i - 1];
      // Between points (1000, 100) and (2000, 200), 1500 rpm gives 150 Nm.
      return t0 + (t1 - t0) * (rpm - r0) / (r1 - r0);
    }
  }
  return torqueCurve.back().second;
}

double EngineSettings::peakTorque() const {
  double peak = 0;
  for (const auto& p : torqueCurve) peak = std::max(peak, p.second);
  return peak;
}

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)) {
  settings_.validate();
  canStall_ = settings_.canStall;
}

double Engine::driveTorque(double omegaRadS, int ignitionKey, double throttle,
                           double throttleLimit) {
  const double rpm = omegaRadS * kRadSToRpm;
  const bool fuel = running_ && ignitionKey >= 0;
  cranking_ = !running_ && ignitionKey == 1;

  // Between the two speeds the flag keeps its last value. With a limit of 6000 and a hysteresis of
  // 200, fuel cut above 6000 stays off until the engine drops below 5800.
  if (rpm > settings_.revLimiterRpm) limiterCut_ = true;
  if (rpm < settings_.revLimiterRpm - settings_.revLimiterHysteresisRpm) limiterCut_ = false;

  double effective = 0;
  if (fuel) {
    const double driver = std::clamp(throttle, 0.0, 1.0) * std::clamp(throttleLimit, 0.0, 1.0);
    // Proportional idle control: exactly at idleRpm it gives the base throttle, more below and
    // less above, down to 0.
    const double idle = std::clamp(
        settings_.idleBaseThrottle + (settings_.idleRpm - rpm) * settings_.idleGainPerRpm, 0.0,
        1.0);
    // The larger demand wins, so a light pedal can't pull the throttle below what idling needs;
    // the limiter overrides both.
    effective = limiterCut_ ? 0.0 : std::max(driver, idle);
  }
  throttle_ = effective;
  load_ = effective;

  double torque = effective * settings_.maxTorqueAt(std::max(rpm, 0.0));
  // Full starter torque at standstill, half at half of starterMaxRpm, and none beyond it, so the
  // starter never brakes the engine.
  if (cranking_)
    torque += settings_.starterTorque * std::max(0.0, 1.0 - rpm / settings_.starterMaxRpm);
  return torque;
}

double Engine::viscousLoss() const {
  // Uses the throttle from the latest driveTorque() call. Without fuel or under the limiter that
  // is 0, so the full pumping loss applies as engine braking.
  return settings_.viscousFriction + settings_.pumpingLoss * (1.0 - throttle_);
}

void Engine::afterStep(double dt, double omegaRadS, int ignitionKey) {
  const double rpm = omegaRadS * kRadSToRpm;
  if (ignitionKey < 0) {
    // Key off: fuel and ignition cut; a stall is forgotten with it.
    running_ = false;
    stalled_ = false;
    crankTime_ = 0;
    return;
  }
  if (!running_ && ignitionKey == 1) {
    stalled_ = false;
    if (rpm >= settings_.catchRpm) {
      // Only time at or above catchRpm counts. A dip below pauses the count, while letting go of
      // the key resets it.
      crankTime_ += dt;
      if (crankTime_ >= settings_.crankTimeToStart) {
        running_ = true;
        // Restarts the pick-up period, so the new run isn't judged by the speed history of the
        // last one.
        overStallRpm_ = false;
        sinceFired_ = 0;
        crankTime_ = 0;
      }
    }
  } else {
    crankTime_ = 0;
  }
  // A freshly fired engine turns below stallRpm until it picks up; it can only stall once it
  // has run above it.
  constexpr double kPickUpTime = 1.0;  // s a fired engine gets to pass stallRpm
  if (running_ && rpm >= settings_.stallRpm) overStallRpm_ = true;
  if (running_ && !overStallRpm_) sinceFired_ += dt;
  // An engine that stays below stallRpm for more than a second after firing counts as stalled too,
  // if stalling is enabled.
  const bool failedToPickUp = !overStallRpm_ && sinceFired_ > kPickUpTime;
  if (running_ && canStall_ && (overStallRpm_ || failedToPickUp) && rpm < settings_.stallRpm) {
    running_ = false;
    stalled_ = true;
  }
}

void Engine::startRunning() {
  running_ = true;
  // Skips cranking and the pick-up period, so with stalling enabled the next afterStep() stalls
  // the engine if it turns below stallRpm.
  overStallRpm_ = true;
  stalled_ = false;
  crankTime_ = 0;
}

void Engine::stop() {
  running_ = false;
  // A deliberate stop is not reported as a stall.
  stalled_ = false;
  cranking_ = false;
  crankTime_ = 0;
  load_ = 0;
}

}  // namespace g51
