/*
 * Turns presses on three labels into values of the ignition-key item on the vehicle's bus, and
 * colours the labels from that same item. No key position is kept here: every action reads or
 * writes the bus, so a change made elsewhere shows up as well. Presses and releases write at once,
 * while the colours wait for the callback before the next integration step, which onEnable
 * attaches and onDisable detaches.
 */
#include "vehicle_ui/controls/IgnitionKey.h"

#include "platform/core/Bindings.h"
#include "platform/core/Scene.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {
constexpr int kOff = VehicleStateBus::kIgnitionOff;
constexpr int kAccOn = VehicleStateBus::kIgnitionOn;
constexpr int kStart = VehicleStateBus::kIgnitionStart;
}  // namespace

void IgnitionKey::registerBindings(Bindings& b) {
  b.add<IgnitionKey>("StartPressed", &IgnitionKey::StartPressed);
  b.add<IgnitionKey>("AccOnPressed", &IgnitionKey::AccOnPressed);
  b.add<IgnitionKey>("OffPressed", &IgnitionKey::OffPressed);
  b.add<IgnitionKey>("ReleaseKey", &IgnitionKey::ReleaseKey);
}

// Dereferences vehicle unchecked, as writeKey does, so callers test isLive first.
int IgnitionKey::readKey() const { return vehicle->bus().read(VehicleStateBus::kInputChannel, VehicleStateBus::kIgnitionKey); }

void IgnitionKey::writeKey(int value) {
  vehicle->bus().write(VehicleStateBus::kInputChannel, VehicleStateBus::kIgnitionKey, value);
}

void IgnitionKey::StartPressed() {
  if (!isLive(vehicle)) return;
  // From Off it takes two presses to crank: the first only switches the ignition on.
  int key = readKey();
  // The key was read once above, so the Acc-On written by the first branch cannot trigger the
  // second within the same press.
  if (key == kOff) writeKey(kAccOn);
  else if (key == kAccOn) writeKey(kStart);
}

void IgnitionKey::AccOnPressed() {
  if (isLive(vehicle)) writeKey(kAccOn);
}

void IgnitionKey::OffPressed() {
  if (isLive(vehicle)) writeKey(kOff);
}

// Acts only on Start: a release after pressing Off finds -1 and leaves it, instead of switching
// the accessories back on.
void IgnitionKey::ReleaseKey() {
  if (isLive(vehicle) && readKey() == kStart) writeKey(kAccOn);
}

void IgnitionKey::onEnable() {
  if (isLive(vehicle))
    m_stepHandler.attach(vehicle->beforeIntegrationStep(),
                         [this] { scene().guarded(*this, "UpdateKeyInput", [this] { UpdateKeyInput(); }); });
}

void IgnitionKey::onDisable() { m_stepHandler.detach(); }

void IgnitionKey::UpdateKeyInput() {
  if (!isLive(vehicle)) return;
  int key = readKey();
  // With the key at 0 only accOn gets highlightColor; a value outside the three positions leaves
  // every label in normalColor.
  SetHighlight(start, key == kStart);
  SetHighlight(accOn, key == kAccOn);
  SetHighlight(off, key == kOff);
}

void IgnitionKey::SetHighlight(Text* label, bool highlight) {
  if (isLive(label)) label->color = highlight ? highlightColor : normalColor;
}

void IgnitionKey::onPointerPress(const PointerEvent& e) {
  if (e.button != 0 || !e.hit) return;
  // Only the label's own object counts as a hit on it, not a child of the label.
  if (isLive(start) && e.hit == &start->object()) StartPressed();
  else if (isLive(accOn) && e.hit == &accOn->object()) AccOnPressed();
  else if (isLive(off) && e.hit == &off->object()) OffPressed();
}

void IgnitionKey::onPointerRelease(const PointerEvent&) { ReleaseKey(); }

}  // namespace g51
