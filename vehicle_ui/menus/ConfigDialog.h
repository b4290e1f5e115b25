#pragma once
// The configuration dialog: the driver camera's field of view on a slider. Its head-motion
// and motion-platform widgets are inert layout; the host and port fields only matter while
// the user types into them: then the listed input components are switched off (so typing
// does not drive the car) and switched back to their earlier states when typing ends.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "vehicle_ui/controls/AttachedHandler.h"
#include "platform/core/Ref.h"

namespace g51 {

class SimVehicle;

class ConfigDialog : public Component {
 public:
  static constexpr const char* kClassName = "ConfigDialog";
  const char* className() const override { return kClassName; }

  Ref<SimVehicle> vehicle;  ///< not read by the dialog
  Ref<Slider> cameraFov;    ///< degrees, in the camera's own unit
  Ref<Toggle> headMotionOn;
  Ref<Toggle> headMotionOff;
  Ref<Toggle> motionPlatformEnabled;
  Ref<Toggle> motionPlatformDisabled;
  Ref<Dropdown> motionPlatformProtocol;
  Ref<InputField> motionSimtoolsHost;  ///< only its editing state is used
  Ref<InputField> motionSimtoolsPort;  ///< only its editing state is used
  Ref<Button> motionDboxPanelLink;
  Ref<Camera> driverCamera;
  /// Switched off while the host or port field is being edited.
  std::vector<Component*> inputComponents;

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void InitializeUI();
  void UpdateConfiguration();
  void SaveAndDisableInputComponents();
  void RestoreInputComponents();
  void AddListener(Slider* slider, AttachedHandler<float>& slot, void (ConfigDialog::*action)());
  void RemoveListener(AttachedHandler<float>& slot);

  bool m_isTextFocused = false;     ///< a text field was being edited at the last frame check
  std::vector<bool> m_inputStates;  ///< enabled flags of inputComponents saved when typing began
  AttachedHandler<float> m_fovHandler;
};

}  // namespace g51
