/*
 * Ties four buttons and one key to the dialog's actions. Enabling notes the frame and attaches
 * each live button's click to a member function through its own slot; disabling detaches those
 * slots again. Continue, the key and a finished car reset all end in close(), while scene reset
 * and quit go straight to the runtime and do not hide the dialog first.
 */
#include "vehicle_ui/menus/EscapeDialog.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleReset.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void EscapeDialog::onEnable() {
  m_shownFrame = runtime().time().frameCount();
  AddListener(continueButton, m_continueHandler, &EscapeDialog::OnContinue);
  AddListener(resetCarButton, m_resetCarHandler, &EscapeDialog::OnResetCar);
  AddListener(resetDemoButton, m_resetDemoHandler, &EscapeDialog::OnResetDemo);
  AddListener(quitDemoButton, m_quitDemoHandler, &EscapeDialog::OnQuitDemo);
}

void EscapeDialog::onDisable() {
  RemoveListener(m_continueHandler);
  RemoveListener(m_resetCarHandler);
  RemoveListener(m_resetDemoHandler);
  RemoveListener(m_quitDemoHandler);
}

void EscapeDialog::onLateUpdate() {
  if (runtime().time().frameCount() == m_shownFrame) return;
  if (runtime().input().keyDown(escapeKey)) close();
}

void EscapeDialog::OnContinue() { close(); }

void EscapeDialog::OnResetCar() {
  // The reset component sits on the vehicle's own object; children are not searched.
  if (!isLive(vehicle)) return;
  auto* reset = vehicle->object().getComponent<SimVehicleReset>();
  if (!isLive(reset)) return;  // nothing to do: the dialog stays shown
  reset->resetVehicle();
  // Closing comes last, so a hidden dialog tells the user that the reset was really requested.
  close();
}

void EscapeDialog::OnResetDemo() { runtime().reloadScene(); }

void EscapeDialog::OnQuitDemo() { runtime().app().quit(0); }

void EscapeDialog::AddListener(Button* button, AttachedHandler<>& slot, void (EscapeDialog::*handler)()) {
  // The lambda keeps a plain pointer to this dialog, so the slot must be detached before the
  // dialog goes away.
  if (isLive(button)) slot.attach(button->onClick.listeners(), [this, handler] { (this->*handler)(); });
}

void EscapeDialog::RemoveListener(AttachedHandler<>& slot) { slot.detach(); }

void EscapeDialog::close() { object().setActive(false); }

}  // namespace g51
