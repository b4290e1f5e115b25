#pragma once
// How the simulated vehicle is driven: keyboard, gamepad or wheel device. Only keyboard input
// exists: choosing the keyboard enables the vehicle's keyboard input component, choosing the
// gamepad or the wheel (or one of their device numbers) falls back to the keyboard and says
// so in the message box. The gamepad and wheel tuning widgets are attached to update hooks
// with nothing to update.
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/Palette.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;

class InputConfigDialog : public Component {
 public:
  static constexpr const char* kClassName = "InputConfigDialog";
  const char* className() const override { return kClassName; }

  static constexpr const char* kXboxMessage = "Xbox Gamepad support not available.\nUsing keyboard.";
  static constexpr const char* kWheelMessage = "Wheel device support not available.\nUsing keyboard.";

  Ref<SimVehicle> vehicle;
  Ref<Toggle> keyboard;
  Ref<Toggle> xbox;
  Ref<Toggle> wheel;
  Ref<Toggle> xbox1;
  Ref<Toggle> xbox2;
  Ref<Toggle> xbox3;
  Ref<Toggle> xbox4;
  Ref<Slider> xboxNonLinearity;
  Ref<Slider> xboxDeadZone;
  Ref<Toggle> device1;
  Ref<Toggle> device2;
  Ref<Toggle> device3;
  Ref<Toggle> device4;
  Ref<Dropdown> deviceModel;
  Ref<Toggle> deviceClutchPresent;
  Ref<Toggle> deviceClutchAbsent;  ///< no handler
  Ref<Slider> deviceThrottle;
  Ref<Slider> deviceBrake;
  Ref<Slider> deviceClutch;
  Ref<Slider> deviceIntensity;
  Ref<Slider> deviceLinearity;
  Ref<Slider> deviceFriction;
  Ref<Toggle> deviceUIShow;
  Ref<Toggle> deviceUIHide;  ///< no handler
  Ref<Text> messageBox;
  Color defaultMessageColor = Color::white();
  Color warningMessageColor = Palette::lightOrange;
  Ref<Button> deviceDebugInfo;
  Ref<SceneObject> deviceDebugInfoPanel;

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  void OnKeyboard(bool value);
  void OnXbox(bool value);
  void OnWheel(bool value);
  void OnDeviceDebugInfo();
  void EnableKeyboard();
  void EnableXbox();
  void EnableWheel();
  // Hooks of devices this system does not have: each does nothing.
  void UpdateXboxSettings() {}
  void UpdateWheelSettings() {}
  void InitializeXboxUI() {}
  void InitializeWheelUI() {}
  void ToggleDebugInfoPanel() {}
  void HideDebugInfoPanel();
  void SetMessage(const char* text, const Color& color);
  static void SetEnabled(Toggle* toggle, bool on);
  static bool IsEnabled(const Toggle* toggle);
  /// Enables or disables the first T on the vehicle's object or its active children.
  template <class T>
  void SetEnabled(bool enabled);

  void AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (InputConfigDialog::*handler)(bool));
  void AddListener(Toggle* toggle, AttachedHandler<bool>& slot, void (InputConfigDialog::*action)());
  void AddListener(Slider* slider, AttachedHandler<float>& slot, void (InputConfigDialog::*action)());
  void AddListener(Dropdown* dropdown, AttachedHandler<int>& slot, void (InputConfigDialog::*action)());
  void AddListener(Button* button, AttachedHandler<>& slot, void (InputConfigDialog::*action)());
  template <class Slot>
  static void RemoveListener(Slot& slot) {
    slot.detach();
  }

  // What onEnable attached, in its order, for onDisable to take off in the same order.
  AttachedHandler<bool> m_keyboardHandler, m_xboxHandler, m_wheelHandler;
  AttachedHandler<bool> m_xboxNumberHandlers[4];
  AttachedHandler<float> m_xboxSliderHandlers[2];
  AttachedHandler<bool> m_deviceNumberHandlers[4];
  AttachedHandler<int> m_deviceModelHandler;
  AttachedHandler<bool> m_clutchPresentHandler;
  AttachedHandler<float> m_deviceSliderHandlers[6];
  AttachedHandler<bool> m_uiShowHandler;
  AttachedHandler<> m_debugInfoHandler;
};

}  // namespace g51
