/*
 * Lets the user pick an input device, with every choice ending in keyboard driving. Creation
 * clears the three choice toggles, enabling attaches the handlers and picks the keyboard if
 * nothing else is on, and start settles the toggles and applies the keyboard directly. A toggle
 * switched on passes through its On handler to an Enable method, which sets the input component,
 * the debug panel and the message. Each attached widget has its own slot, released on disable.
 */
#include "vehicle_ui/menus/InputConfigDialog.h"

#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/core/LiveRef.h"

namespace g51 {

void InputConfigDialog::onCreate() {
  // Our handlers are not attached yet: this only clears the scene's initial choice.
  SetEnabled(keyboard, false);
  SetEnabled(xbox, false);
  SetEnabled(wheel, false);
}

void InputConfigDialog::onEnable() {
  // These three go on before the keyboard default below: switching that toggle on has to reach
  // OnKeyboard(), or the input component would not be enabled.
  AddListener(keyboard, m_keyboardHandler, &InputConfigDialog::OnKeyboard);
  AddListener(xbox, m_xboxHandler, &InputConfigDialog::OnXbox);
  AddListener(wheel, m_wheelHandler, &InputConfigDialog::OnWheel);
  InitializeXboxUI();
  InitializeWheelUI();
  // Keyboard unless a device is chosen; the handler enables it if the toggle was off.
  if (!IsEnabled(xbox) && !IsEnabled(wheel)) SetEnabled(keyboard, true);

  Toggle* xboxNumbers[] = {xbox1, xbox2, xbox3, xbox4};
  // All four numbers share OnXbox(), which is not told which one was picked; switching any of them
  // on runs the same fallback as the xbox toggle.
  for (int i = 0; i < 4; ++i) AddListener(xboxNumbers[i], m_xboxNumberHandlers[i], &InputConfigDialog::OnXbox);
  AddListener(xboxNonLinearity, m_xboxSliderHandlers[0], &InputConfigDialog::UpdateXboxSettings);
  AddListener(xboxDeadZone, m_xboxSliderHandlers[1], &InputConfigDialog::UpdateXboxSettings);
  Toggle* deviceNumbers[] = {device1, device2, device3, device4};
  for (int i = 0; i < 4; ++i) AddListener(deviceNumbers[i], m_deviceNumberHandlers[i], &InputConfigDialog::OnWheel);
  AddListener(deviceModel, m_deviceModelHandler, &InputConfigDialog::UpdateWheelSettings);
  AddListener(deviceClutchPresent, m_clutchPresentHandler, &InputConfigDialog::UpdateWheelSettings);
  // Slider i uses slot i, so a further slider needs the loop bound and m_deviceSliderHandlers to
  // grow with this list.
  Slider* deviceSliders[] = {deviceThrottle, deviceBrake, deviceClutch, deviceIntensity, deviceLinearity, deviceFriction};
  for (int i = 0; i < 6; ++i)
    AddListener(deviceSliders[i], m_deviceSliderHandlers[i], &InputConfigDialog::UpdateWheelSettings);
  AddListener(deviceUIShow, m_uiShowHandler, &InputConfigDialog::UpdateWheelSettings);
  AddListener(deviceDebugInfo, m_debugInfoHandler, &InputConfigDialog::OnDeviceDebugInfo);
}

void InputConfigDialog::onStart() {
  // Switching the keyboard toggle off changes only the toggle: OnKeyboard() ignores false, so the
  // keyboard input component stays as it was.
  if (IsEnabled(xbox) || IsEnabled(wheel)) SetEnabled(keyboard, false);
  // Called directly because a toggle that is already on gives no change event to start from.
  if (IsEnabled(keyboard)) EnableKeyboard();
}

void InputConfigDialog::onDisable() {
  // The message box and the toggles keep their state: a warning is still there next time.
  RemoveListener(m_keyboardHandler);
  RemoveListener(m_xboxHandler);
  RemoveListener(m_wheelHandler);
  for (auto& h : m_xboxNumberHandlers) RemoveListener(h);
  for (auto& h : m_xboxSliderHandlers) RemoveListener(h);
  for (auto& h : m_deviceNumberHandlers) RemoveListener(h);
  RemoveListener(m_deviceModelHandler);
  RemoveListener(m_clutchPresentHandler);
  for (auto& h : m_deviceSliderHandlers) RemoveListener(h);
  RemoveListener(m_uiShowHandler);
  RemoveListener(m_debugInfoHandler);
}

void InputConfigDialog::OnKeyboard(bool value) {
  if (value) EnableKeyboard();
}

// Acts only on switching on. When the choice moves from xbox to keyboard, the off event does
// nothing here and OnKeyboard() resets the message.
void InputConfigDialog::OnXbox(bool value) {
  if (value) EnableXbox();
}

void InputConfigDialog::OnWheel(bool value) {
  if (value) EnableWheel();
}

void InputConfigDialog::OnDeviceDebugInfo() { ToggleDebugInfoPanel(); }

// Unlike the xbox and wheel variants, this does not stop without a vehicle: the panel is still
// hidden and the message still reset.
void InputConfigDialog::EnableKeyboard() {
  SetEnabled<SimKeyboardInput>(true);
  HideDebugInfoPanel();
  SetMessage("", defaultMessageColor);
}

void InputConfigDialog::EnableXbox() {
  // The fallback leaves the choice toggles as they are: xbox stays on over keyboard driving.
  if (!isLive(vehicle)) return;
  EnableKeyboard();
  // Must follow EnableKeyboard(), which writes its own text and colour to the same box and would
  // overwrite the warning.
  SetMessage(kXboxMessage, warningMessageColor);
}

void InputConfigDialog::EnableWheel() {
  if (!isLive(vehicle)) return;
  EnableKeyboard();
  SetMessage(kWheelMessage, warningMessageColor);
}

void InputConfigDialog::HideDebugInfoPanel() {
  if (isLive(deviceDebugInfoPanel)) deviceDebugInfoPanel->setActive(false);
}

// Text and colour are set together, so the warning colour does not linger on the keyboard's
// message.
void InputConfigDialog::SetMessage(const char* text, const Color& color) {
  if (!isLive(messageBox)) return;
  messageBox->text = text;
  messageBox->color = color;
}

void InputConfigDialog::SetEnabled(Toggle* toggle, bool on) {
  if (isLive(toggle)) toggle->setIsOn(on);
}

bool InputConfigDialog::IsEnabled(const Toggle* toggle) { return isLive(toggle) && toggle->isOn(); }

// The caller has to name T, since it cannot be deduced from a bool. With the body in this source
// file, other source files cannot instantiate it implicitly.
template <class T>
void InputConfigDialog::SetEnabled(bool enabled) {
  if (!isLive(vehicle)) return;
  T* component = vehicle->object().getComponentInChildren<T>();
  if (isLive(component)) component->setEnabled(enabled);
}

void InputConfigDialog::AddListener(Toggle* toggle, AttachedHandler<bool>& slot,
                                    void (InputConfigDialog::*handler)(bool)) {
  if (isLive(toggle)) slot.attach(toggle->onValueChanged, [this, handler](bool v) { (this->*handler)(v); });
}

// The member function's signature selects the overload: OnXbox() takes a bool and uses the one
// above, while UpdateWheelSettings() takes nothing and lands here, where the toggle's value is
// dropped.
void InputConfigDialog::AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (InputConfigDialog::*action)()) {
  if (isLive(toggle)) slot.attach(toggle->onValueChanged, [this, action](bool) { (this->*action)(); });
}

void InputConfigDialog::AddListener(Slider* slider, AttachedHandler<float>& slot, void (InputConfigDialog::*action)()) {
  if (isLive(slider)) slot.attach(slider->onValueChanged, [this, action](float) { (this->*action)(); });
}

void InputConfigDialog::AddListener(Dropdown* dropdown, AttachedHandler<int>& slot,
                                    void (InputConfigDialog::*action)()) {
  if (isLive(dropdown)) slot.attach(dropdown->onValueChanged, [this, action](int) { (this->*action)(); });
}

void InputConfigDialog::AddListener(Button* button, AttachedHandler<>& slot, void (InputConfigDialog::*action)()) {
  if (isLive(button)) slot.attach(button->onClick.listeners(), [this, action] { (this->*action)(); });
}

}  // namespace g51
