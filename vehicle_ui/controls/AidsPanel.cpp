/*
 * Lets the driver switch the driving aids on and off and shows the state of each on its toggle.
 * The kAids table ties an aid to its toggle, its availability flag, its override item and its
 * acting item, and the named methods only pass an aid's index to the shared ones. The on or off
 * choice is kept in the vehicle's settings channel and not in the panel. Clicks and calls write it
 * there, and onUpdate() reads it back to set the widgets, so changes made elsewhere show up too.
 */
#include "vehicle_ui/controls/AidsPanel.h"

#include "platform/core/Bindings.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "vehicle_ui/bus/VehicleStateBus.h"
#include "vehicle_ui/controls/MultiToggle.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {
using Bus = VehicleStateBus;
}  // namespace

// The acting flags do not follow the panel's order (TCS 18 comes before ESC 19); the
// overrides do (3 to 7).
const std::array<AidsPanel::AidSpec, AidsPanel::kAidCount> AidsPanel::kAids = {{
    {&AidsPanel::absToggle, &AidsPanel::m_absAvailable, Bus::kAbsOverride, Bus::kAbsActing},
    {&AidsPanel::escToggle, &AidsPanel::m_escAvailable, Bus::kEscOverride, Bus::kEscActing},
    {&AidsPanel::tcsToggle, &AidsPanel::m_tcsAvailable, Bus::kTcsOverride, Bus::kTcsActing},
    {&AidsPanel::asrToggle, &AidsPanel::m_asrAvailable, Bus::kAsrOverride, Bus::kAsrActing},
    {&AidsPanel::steeringToggle, &AidsPanel::m_steeringAidAvailable, Bus::kSteeringAidOverride, -1},
}};

// The strings are the names that callers use, so they must stay as they are when a method is
// renamed. The last five look like properties but are bound to the setters, so that a change of
// availability also writes the override.
void AidsPanel::registerBindings(Bindings& b) {
  b.add<AidsPanel>("SetAbsEnabled", &AidsPanel::SetAbsEnabled);
  b.add<AidsPanel>("ToggleAbsEnabled", &AidsPanel::ToggleAbsEnabled);
  b.add<AidsPanel>("SetEscEnabled", &AidsPanel::SetEscEnabled);
  b.add<AidsPanel>("ToggleEscEnabled", &AidsPanel::ToggleEscEnabled);
  b.add<AidsPanel>("SetTcsEnabled", &AidsPanel::SetTcsEnabled);
  b.add<AidsPanel>("ToggleTcsEnabled", &AidsPanel::ToggleTcsEnabled);
  b.add<AidsPanel>("SetAsrEnabled", &AidsPanel::SetAsrEnabled);
  b.add<AidsPanel>("ToggleAsrEnabled", &AidsPanel::ToggleAsrEnabled);
  b.add<AidsPanel>("SetSteeringAidEnabled", &AidsPanel::SetSteeringAidEnabled);
  b.add<AidsPanel>("ToggleSteeringAidEnabled", &AidsPanel::ToggleSteeringAidEnabled);
  b.add<AidsPanel>("absAvailable", &AidsPanel::setAbsAvailable);
  b.add<AidsPanel>("escAvailable", &AidsPanel::setEscAvailable);
  b.add<AidsPanel>("tcsAvailable", &AidsPanel::setTcsAvailable);
  b.add<AidsPanel>("asrAvailable", &AidsPanel::setAsrAvailable);
  b.add<AidsPanel>("steeringAidAvailable", &AidsPanel::setSteeringAidAvailable);
}

void AidsPanel::setAbsAvailable(bool available) { setAvailable(kAbs, available); }
void AidsPanel::setEscAvailable(bool available) { setAvailable(kEsc, available); }
void AidsPanel::setTcsAvailable(bool available) { setAvailable(kTcs, available); }
void AidsPanel::setAsrAvailable(bool available) { setAvailable(kAsr, available); }
void AidsPanel::setSteeringAidAvailable(bool available) { setAvailable(kSteeringAid, available); }

// Writes the override on each call, unlike the availability setters, which act only on a change.
void AidsPanel::SetAbsEnabled(bool enabled) { writeOverride(kAbs, enabled); }
bool AidsPanel::IsAbsEnabled() const { return isAidEnabled(kAbs); }
void AidsPanel::ToggleAbsEnabled() { toggleAid(kAbs); }
void AidsPanel::SetEscEnabled(bool enabled) { writeOverride(kEsc, enabled); }
bool AidsPanel::IsEscEnabled() const { return isAidEnabled(kEsc); }
void AidsPanel::ToggleEscEnabled() { toggleAid(kEsc); }
void AidsPanel::SetTcsEnabled(bool enabled) { writeOverride(kTcs, enabled); }
bool AidsPanel::IsTcsEnabled() const { return isAidEnabled(kTcs); }
void AidsPanel::ToggleTcsEnabled() { toggleAid(kTcs); }
void AidsPanel::SetAsrEnabled(bool enabled) { writeOverride(kAsr, enabled); }
bool AidsPanel::IsAsrEnabled() const { return isAidEnabled(kAsr); }
void AidsPanel::ToggleAsrEnabled() { toggleAid(kAsr); }
void AidsPanel::SetSteeringAidEnabled(bool enabled) { writeOverride(kSteeringAid, enabled); }
bool AidsPanel::IsSteeringAidEnabled() const { return isAidEnabled(kSteeringAid); }
void AidsPanel::ToggleSteeringAidEnabled() { toggleAid(kSteeringAid); }

void AidsPanel::setAvailable(Aid aid, bool available) {
  bool& stored = this->*kAids[aid].available;
  // Without this, repeating "available" would write kOverrideNone and undo a driver's choice to
  // switch the aid off.
  if (stored == available) return;
  // Must be stored before the call below, which reads the flag: with the old false still in place,
  // making an aid available would write forced off.
  stored = available;
  writeOverride(aid, available);
}

// Writes one of two codes and never forces an aid on. For an available ABS, false puts 2 in item 3
// and true puts 0 there, which returns it to the configured behaviour. An unavailable aid gets 2
// whatever is asked.
void AidsPanel::writeOverride(Aid aid, bool enabled) {
  if (!isLive(vehicle)) return;
  const AidSpec& aidInfo = kAids[aid];
  // Written through the live array: a read of the same item this frame sees it.
  auto settings = vehicle->bus().channel(Bus::kSettingsChannel);
  Bus::at(settings, Bus::kSettingsChannel, aidInfo.overrideItem) =
      this->*aidInfo.available && enabled ? Bus::kOverrideNone : Bus::kOverrideForcedOff;
}

// Everything but forced off counts as enabled, forced on included. Without a live vehicle, or for
// an unavailable aid, the answer is false.
bool AidsPanel::isAidEnabled(Aid aid) const {
  if (!isLive(vehicle)) return false;
  const AidSpec& aidInfo = kAids[aid];
  auto settings = vehicle->bus().channel(Bus::kSettingsChannel);
  return this->*aidInfo.available && Bus::at(settings, Bus::kSettingsChannel, aidInfo.overrideItem) != Bus::kOverrideForcedOff;
}

void AidsPanel::onEnable() {
  for (int i = 0; i < kAidCount; ++i) {
    Aid aid = static_cast<Aid>(i);
    MultiToggle* widget = this->*kAids[aid].toggle;
    if (!isLive(widget)) continue;
    // Remembers the widget that was really wired, so onDisable() removes the handler from that one
    // even if the public toggle member has been changed since.
    m_wiredToggles[i] = widget;
    // The aid is captured by value, since the loop variable is gone by the time a click arrives.
    m_clickHandles[i] = widget->onClick.add([this, aid] { toggleAid(aid); });
  }
}

void AidsPanel::onDisable() {
  for (int i = 0; i < kAidCount; ++i) {
    // Aids that had no live widget at enable time have nothing to remove.
    if (!m_wiredToggles[i]) continue;
    m_wiredToggles[i]->onClick.remove(m_clickHandles[i]);
    m_wiredToggles[i] = nullptr;
    m_clickHandles[i] = {};
  }
}

void AidsPanel::onUpdate() {
  if (!isLive(vehicle)) return;
  Bus& bus = vehicle->bus();
  auto settings = bus.channel(Bus::kSettingsChannel);
  auto state = bus.channel(Bus::kVehicleChannel);
  for (const AidSpec& aidInfo : kAids) {
    bool available = this->*aidInfo.available;
    // The steering aid has -1 here and so never shows as acting. The sign test must come first,
    // because at() throws on a negative item.
    bool acting = aidInfo.actingItem >= 0 && Bus::at(state, Bus::kVehicleChannel, aidInfo.actingItem) != 0;
    // Read before the widget is checked, so a settings channel that is too short throws even when
    // the aid has no toggle.
    bool off = Bus::at(settings, Bus::kSettingsChannel, aidInfo.overrideItem) == Bus::kOverrideForcedOff;
    MultiToggle* widget = this->*aidInfo.toggle;
    if (!isLive(widget)) continue;
    // The order sets the priority: absent, then acting, then off. With ABS forced off while item
    // 17 is still 1, the toggle shows Active, and it turns to Disabled once the flag drops to 0.
    if (!available) widget->state = MultiToggle::State::Absent;
    else if (acting) widget->state = MultiToggle::State::Active;
    else if (off) widget->state = MultiToggle::State::Disabled;
    else widget->state = MultiToggle::State::Enabled;
  }
}

}  // namespace g51
