/*
 * Turns integers from the vehicle bus into needle angles, lamp states and label texts in two
 * stages. onPhysicsStep scales speed and engine rpm into two interpolated values; onUpdate then
 * either idles the cluster or hands over to updateFromBus, which reads those values at the frame's
 * place between physics steps. The idle path sets m_lastVehicleTime back to -1, so the first frame
 * with a usable vehicle refreshes lamps and labels as well as needles.
 */
#include "vehicle_ui/instruments/Dashboard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Format.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "vehicle_ui/bus/VehicleStateBus.h"
#include "vehicle_ui/instruments/GearLabelText.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {

using Bus = VehicleStateBus;

constexpr float kMsToKmh = 3.6f;
constexpr float kMsToMph = 2.237f;
constexpr float kWarningHoldSeconds = 0.5f;  ///< the lamp goes out this long after the last aid action
constexpr float kBlinkPeriodSeconds = 0.3f;
constexpr float kBlinkOnSeconds = 0.2f;
constexpr float kHandbrakeLampThreshold = 0.1f;  ///< fraction of the full handbrake

}  // namespace

void Dashboard::Needle::SetValue(float value) {
  if (!isLive(needle)) return;
  // Equal ends are a scene mistake; leaving the needle where it is beats turning it to NaN.
  if (maxValue == minValue) return;
  // The value's share of its range becomes the same share of the angle range, unclamped: with the
  // default ends, 100 gives r = 0.5 and 135 - 270 * 0.5 = 0 degrees.
  float r = (value - minValue) / (maxValue - minValue);
  float angle = angleAtMinValue + (angleAtMaxValue - angleAtMinValue) * r;
  needle->setLocalEulerAngles({0, 0, angle});
}

void Dashboard::onEnable() {
  // A simulation time of 0 already counts as an advance over -1, and a warning time of -10 keeps
  // the lamp dark at game time 0.
  m_lastVehicleTime = -1;
  m_warningTime = -10;
  if (!vehicle) vehicle = object().getComponentInParent<SimVehicle>();
}

bool Dashboard::vehicleReady() const { return isLive(vehicle) && vehicle->isActiveAndEnabled(); }

void Dashboard::onPhysicsStep() {
  if (!vehicleReady()) return;
  const Bus& bus = vehicle->bus();
  m_speedMs.set(static_cast<float>(bus.read(Bus::kVehicleChannel, Bus::kSpeed)) / Bus::kVehicleScale);
  m_engineRpm.set(static_cast<float>(bus.read(Bus::kVehicleChannel, Bus::kEngineRpm)) / Bus::kVehicleScale);
}

void Dashboard::onUpdate() {
  if (!vehicleReady()) {
    showIdleCluster();
    return;
  }
  updateFromBus();
}

void Dashboard::showIdleCluster() {
  speedNeedle.SetValue(0);
  rpmNeedle.SetValue(0);
  // Clears the samples too, so the needles do not start from the old vehicle's speed when one
  // becomes ready again.
  m_speedMs.reset(0);
  m_engineRpm.reset(0);
  SetEnabled(stalledSignal, false);
  SetEnabled(handbrakeSignal, false);
  SetEnabled(warningSignal, false);
  SetEnabled(retarderSignal, false);
  SetEnabled(fullDiffLockSignal, false);
  SetEnabled(axleDiffLockSignal, false);
  SetEnabled(centerDiffLockSignal, false);
  SetEnabled(singleAxleDriveSignal, false);
  SetEnabled(singleAxleDiffLockSignal, false);
  if (isLive(gearLabel)) gearLabel->text = "-";
  if (isLive(speedMphLabel)) speedMphLabel->text = "-";
  m_lastVehicleTime = -1;
}

void Dashboard::updateWarningLamp(float now) {
  // Within the hold time the lamp is lit for the first 0.2 s of each 0.3 s of game time: at 10.0 s
  // the remainder is 0.1 and it is on, at 10.15 s it is 0.25 and it is off.
  if (now - m_warningTime < kWarningHoldSeconds)
    SetEnabled(warningSignal, std::fmod(now, kBlinkPeriodSeconds) < kBlinkOnSeconds);
  else
    SetEnabled(warningSignal, false);
}

void Dashboard::updateFromBus() {
  float t = InterpolatedFloat::frameRatio(runtime().time());
  // Negative readings are held at zero, so a negative speed rests the needle at 0 and the mph
  // label agrees with it.
  float speed = std::max(m_speedMs.at(t), 0.0f);
  float rpm = std::max(m_engineRpm.at(t), 0.0f);
  speedNeedle.SetValue(speed * kMsToKmh);
  rpmNeedle.SetValue(rpm);

  Bus& bus = vehicle->bus();
  auto state = bus.channel(Bus::kVehicleChannel);
  const int vc = Bus::kVehicleChannel;
  float now = static_cast<float>(runtime().time().time());
  // Stays ahead of the simulation-time check below, so an aid still flagged during a pause keeps
  // renewing the hold.
  if (Bus::at(state, vc, Bus::kAbsActing) != 0 || Bus::at(state, vc, Bus::kTcsActing) != 0 ||
      Bus::at(state, vc, Bus::kEscActing) != 0 || Bus::at(state, vc, Bus::kAsrActing) != 0)
    m_warningTime = now;
  updateWarningLamp(now);

  // Compared in float, as stored: a double time that rounds down when stored would otherwise
  // look like an advance in every frame of a paused simulation.
  float vehicleTime = static_cast<float>(vehicle->simulationTime());
  if (!(vehicleTime > m_lastVehicleTime)) return;

  auto input = bus.channel(Bus::kInputChannel);
  auto settings = bus.channel(Bus::kSettingsChannel);
  const int ic = Bus::kInputChannel, sc = Bus::kSettingsChannel;
  int32_t key = Bus::at(input, ic, Bus::kIgnitionKey);
  // A negative key value darkens the stalled and handbrake lamps; the retarder lamp ignores the
  // key.
  bool ignitionOn = key >= 0;

  SetEnabled(stalledSignal, ignitionOn && Bus::at(state, vc, Bus::kEngineStalled) != 0);
  float handbrake = static_cast<float>(Bus::at(input, ic, Bus::kHandbrake)) / Bus::kInputScale;
  SetEnabled(handbrakeSignal, ignitionOn && handbrake > kHandbrakeLampThreshold);
  SetEnabled(retarderSignal, Bus::at(input, ic, Bus::kRetarder) > 0);

  // The five conditions exclude each other, so at most one of these lamps is lit: d = 1 with c = 0
  // lights the axle lock, d = 0 with c = 0 lights none.
  int32_t d = Bus::at(settings, sc, Bus::kDifferentialLock);
  int32_t c = Bus::at(settings, sc, Bus::kDrivelineLockOverride);
  SetEnabled(fullDiffLockSignal, d == 1 && c == 1);
  SetEnabled(axleDiffLockSignal, d == 1 && c != 1 && c != 2);
  SetEnabled(centerDiffLockSignal, d != 1 && c == 1);
  SetEnabled(singleAxleDriveSignal, d != 1 && c == 2);
  SetEnabled(singleAxleDiffLockSignal, d == 1 && c == 2);

  if (isLive(speedMphLabel)) speedMphLabel->text = formatNumber(speed * kMsToMph, "0") + "\nmph";
  if (isLive(gearLabel)) {
    gearLabel->text = gearLabelText(Bus::at(state, vc, Bus::kEngagedGearMode), Bus::at(state, vc, Bus::kEngagedGear),
                                    Bus::at(state, vc, Bus::kGearShifting) != 0);
  }
  // Stored last, so an update cut short by a failed read is tried again in the next frame.
  m_lastVehicleTime = vehicleTime;
}

void Dashboard::SetEnabled(SceneObject* signal, bool active) {
  if (isLive(signal)) signal->setActive(active);
}

}  // namespace g51
