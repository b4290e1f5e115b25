#pragma once
// The small dialog of the driving screen: continue, reset the car, reset the scene, quit.
// The menu overlay opens it with `escapeKey` when nothing else is open; it closes itself on
// the same key, on continue and after a successful car reset. Closing means deactivating its
// own object. Nothing is paused while it is shown.
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;

class EscapeDialog : public Component {
 public:
  static constexpr const char* kClassName = "EscapeDialog";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;  ///< the vehicle the reset-car button resets
  int escapeKey = Key::Escape;    ///< closes the dialog; the overlay opens it with the same key
  Ref<Button> continueButton;
  Ref<Button> resetCarButton;
  Ref<Button> resetDemoButton;
  Ref<Button> quitDemoButton;

  void onEnable() override;
  void onDisable() override;
  /// The key test runs after every frame update, so the overlay's opening test (in the
  /// update) always sees whether the dialog was shown when the frame began.
  void onLateUpdate() override;

 private:
  void OnContinue();
  void OnResetCar();
  void OnResetDemo();
  void OnQuitDemo();
  void AddListener(Button* button, AttachedHandler<>& slot, void (EscapeDialog::*handler)());
  void RemoveListener(AttachedHandler<>& slot);
  void close();

  AttachedHandler<> m_continueHandler, m_resetCarHandler, m_resetDemoHandler, m_quitDemoHandler;
  /// The frame in which the dialog was last shown: the key press that opened it must not
  /// close it again in that same frame.
  long m_shownFrame = -1;
};

}  // namespace g51
