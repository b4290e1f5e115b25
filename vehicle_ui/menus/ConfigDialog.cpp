#include "vehicle_ui/menus/ConfigDialog.h"

#include "platform/core/Runtime.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void ConfigDialog::onEnable() {
  // The slider takes the camera's value before the action is attached, so opening the
  // dialog never writes the camera.
  InitializeUI();
  AddListener(cameraFov, m_fovHandler, &ConfigDialog::UpdateConfiguration);
}

void ConfigDialog::onDisable() {
  RemoveListener(m_fovHandler);
  // Hidden while typing: give the inputs back now. The flag stays set, so the first frame
  // after the next showing restores once more with the same saved states and clears it.
  if (m_isTextFocused) RestoreInputComponents();
}

void ConfigDialog::onUpdate() {
  bool focused = isLive(motionSimtoolsHost) && motionSimtoolsHost->isFocused();
  if (!focused) focused = isLive(motionSimtoolsPort) && motionSimtoolsPort->isFocused();
  if (focused == m_isTextFocused) return;
  if (focused) SaveAndDisableInputComponents();
  else RestoreInputComponents();
  m_isTextFocused = focused;
}

void ConfigDialog::InitializeUI() {
  if (isLive(driverCamera) && isLive(cameraFov)) cameraFov->setValue(driverCamera->fieldOfView);
}

void ConfigDialog::UpdateConfiguration() {
  if (isLive(driverCamera) && isLive(cameraFov)) driverCamera->fieldOfView = cameraFov->value();
}

void ConfigDialog::SaveAndDisableInputComponents() {
  m_inputStates.assign(inputComponents.size(), false);
  for (size_t i = 0; i < inputComponents.size(); ++i) {
    Component* c = inputComponents[i];
    if (!isLive(c)) continue;
    m_inputStates[i] = c->enabled();
    c->setEnabled(false);
  }
}

void ConfigDialog::RestoreInputComponents() {
  if (inputComponents.size() != m_inputStates.size()) {
    runtime().log().warning(object().name() +
                            ": inconsistency between saved states and input component list. States not restored.");
    return;
  }
  for (size_t i = 0; i < inputComponents.size(); ++i)
    if (isLive(inputComponents[i])) inputComponents[i]->setEnabled(m_inputStates[i]);
}

void ConfigDialog::AddListener(Slider* slider, AttachedHandler<float>& slot, void (ConfigDialog::*action)()) {
  // The slider reports its value; the action reads what it needs itself.
  if (isLive(slider)) slot.attach(slider->onValueChanged, [this, action](float) { (this->*action)(); });
}

void ConfigDialog::RemoveListener(AttachedHandler<float>& slot) { slot.detach(); }

}  // namespace g51
