#pragma once
// The driving-aids panel: five MultiToggle widgets for ABS, ESC, TCS, ASR and the steering
// aid. Every frame each widget's state comes from the bus (missing, switched off, on, acting);
// a press on a widget flips that aid's override in SettingsChannel between 0 (as the vehicle
// is configured) and 2 (forced off). The panel never writes 1, and reads every value other
// than 2 as switched on.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace g51 {

class Bindings;
class MultiToggle;
class SimVehicle;

class AidsPanel : public Component {
 public:
  static constexpr const char* kClassName = "AidsPanel";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  Ref<SimVehicle> vehicle;
  Ref<MultiToggle> absToggle;
  Ref<MultiToggle> escToggle;
  Ref<MultiToggle> tcsToggle;
  Ref<MultiToggle> asrToggle;
  Ref<MultiToggle> steeringToggle;

  // Availability: setting a new value also switches the aid on (available) or forces it off.
  bool absAvailable() const { return m_absAvailable; }
  void setAbsAvailable(bool available);
  bool escAvailable() const { return m_escAvailable; }
  void setEscAvailable(bool available);
  bool tcsAvailable() const { return m_tcsAvailable; }
  void setTcsAvailable(bool available);
  bool asrAvailable() const { return m_asrAvailable; }
  void setAsrAvailable(bool available);
  bool steeringAidAvailable() const { return m_steeringAidAvailable; }
  void setSteeringAidAvailable(bool available);

  // Set writes the override (0 when available and enabled, else 2); Is reads it back;
  // Toggle sets the opposite of Is. Without a vehicle: Is is false, Set and Toggle do nothing.
  void SetAbsEnabled(bool enabled);
  bool IsAbsEnabled() const;
  void ToggleAbsEnabled();
  void SetEscEnabled(bool enabled);
  bool IsEscEnabled() const;
  void ToggleEscEnabled();
  void SetTcsEnabled(bool enabled);
  bool IsTcsEnabled() const;
  void ToggleTcsEnabled();
  void SetAsrEnabled(bool enabled);
  bool IsAsrEnabled() const;
  void ToggleAsrEnabled();
  void SetSteeringAidEnabled(bool enabled);
  bool IsSteeringAidEnabled() const;
  void ToggleSteeringAidEnabled();

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  enum Aid { kAbs, kEsc, kTcs, kAsr, kSteeringAid, kAidCount };  // the panel's order
  struct AidSpec {
    Ref<MultiToggle> AidsPanel::*toggle;
    bool AidsPanel::*available;
    int overrideItem;  ///< SettingsChannel
    int actingItem;    ///< VehicleChannel; -1 for an aid that never reports acting
  };
  static const std::array<AidSpec, kAidCount> kAids;

  void setAvailable(Aid aid, bool available);
  void writeOverride(Aid aid, bool enabled);
  bool isAidEnabled(Aid aid) const;
  void toggleAid(Aid aid) { writeOverride(aid, !isAidEnabled(aid)); }

  bool m_absAvailable = true;
  bool m_escAvailable = true;
  bool m_tcsAvailable = true;
  bool m_asrAvailable = true;
  bool m_steeringAidAvailable = true;
  // Events detach by handle: the widgets the listeners went on and the handles they gave.
  std::array<MultiToggle*, kAidCount> m_wiredToggles{};
  std::array<EventHandle, kAidCount> m_clickHandles{};
};

}  // namespace g51
