/*
 * Copies control and engine values from the vehicle bus to fill bars, driven by the vehicle's step
 * event instead of a frame update. onEnable attaches the callback and onDisable detaches it,
 * sharing the remembered vehicle and handle; between them each event runs UpdateInput, which
 * scales the integers and passes them to SetBar.
 */
#include "vehicle_ui/instruments/InputMonitor.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "vehicle_ui/bus/VehicleStateBus.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {
using Bus = VehicleStateBus;
constexpr float kInputScale = Bus::kInputScale;
constexpr float kVehicleScale = Bus::kVehicleScale;
}  // namespace

void InputMonitor::onEnable() {
  if (!isLive(vehicle)) return;
  // Changing the vehicle field while enabled does not move the subscription; that takes a disable
  // and a new enable.
  m_subscribedVehicle = vehicle;
  // The callback runs inside the vehicle's step: a bad read is logged against this monitor and
  // must not cut the simulation step short.
  m_stepHandle = vehicle->beforeIntegrationStep().add(
      [this] { scene().guarded(*this, "UpdateInput", [this] { UpdateInput(); }); });
}

void InputMonitor::onDisable() {
  // Null when onEnable found no live vehicle, so there is nothing to detach.
  if (!m_subscribedVehicle) return;
  m_subscribedVehicle->beforeIntegrationStep().remove(m_stepHandle);
  m_subscribedVehicle = nullptr;
  m_stepHandle = {};
}

void InputMonitor::UpdateInput() {
  if (!isLive(vehicle)) return;
  auto input = vehicle->bus().channel(Bus::kInputChannel);
  auto state = vehicle->bus().channel(Bus::kVehicleChannel);
  const int ic = Bus::kInputChannel, vc = Bus::kVehicleChannel;

  // Every read first: a short channel stops the update before any bar changes.
  float throttle = static_cast<float>(Bus::at(input, ic, Bus::kThrottle)) / kInputScale;
  float brake = static_cast<float>(Bus::at(input, ic, Bus::kBrake)) / kInputScale;
  float clutch = static_cast<float>(Bus::at(input, ic, Bus::kClutch)) / kInputScale;
  float steering = static_cast<float>(Bus::at(input, ic, Bus::kSteering)) / kInputScale;
  float handbrake = static_cast<float>(Bus::at(input, ic, Bus::kHandbrake)) / kInputScale;
  float load = static_cast<float>(Bus::at(state, vc, Bus::kEngineLoad)) / kVehicleScale;
  float disengagement = static_cast<float>(Bus::at(state, vc, Bus::kClutchDisengagement)) / kVehicleScale;
  // A raw disengagement of 250 becomes 0.25 and fills the bar to 0.75; a negative reading empties
  // it.
  float clutchLock = disengagement >= 0 ? 1 - disengagement : 0;
  // This item comes from the vehicle channel but uses the input scale, so it compares directly
  // with the driver's steering.
  float aided = static_cast<float>(Bus::at(state, vc, Bus::kAidedSteering)) / kInputScale;

  SetBar(throttleBar, throttle);
  SetBar(brakeBar, brake);
  SetBar(clutchBar, clutch);
  // One signed value feeds both bars: steering of -0.4 gives 0.4 on the left and -0.4 on the
  // right, which the image holds at empty.
  SetBar(steerLeftBar, -steering);
  SetBar(steerRightBar, steering);
  SetBar(handbrakeBar, handbrake);
  SetBar(engineLoadBar, load);
  SetBar(clutchLockBar, clutchLock);
  SetBar(aidedSteerLeftBar, -aided);
  SetBar(aidedSteerRightBar, aided);
}

void InputMonitor::SetBar(Image* image, float value) {
  if (isLive(image)) image->setFillAmount(value);
}

}  // namespace g51
