#pragma once
// Switches the screens of the game scene between the garage, the drive and the pause
// panel. The drive-start buttons call StartDrive with their own index after saving it, so
// a restart that raises the same button again lands on the same screens.
//
// During a drive Escape and P (a phone's back button and a controller's Start and Back
// arrive as these) pause and resume, doing exactly what the pause and resume buttons do;
// once time is up there is no pause button and the keys do nothing.
#include "platform/core/Component.h"

namespace g51 {

class Bindings;
class Button;

class DriveScreens : public Component {
 public:
  static constexpr const char* kClassName = "DriveScreens";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr int kFreeDrive = 0;
  static constexpr int kTimeTrial = 1;

  Ref<SceneObject> garageUi;     ///< the garage screen, hidden when a drive starts
  Ref<SceneObject> hud;          ///< the driving screen
  Ref<SceneObject> settings;     ///< the pause button of the driving screen
  Ref<SceneObject> trialPanel;   ///< the time-trial labels, shown in a time trial only
  /// The score and stunt panels (stunt mode), hanging from the top centre: in a free drive
  /// in the trial panel's place, so they stay above the car; in a time trial under it.
  Ref<SceneObject> stuntStack;
  static constexpr float kStuntStackTop = -112;       ///< canvas units from the top: the trial panel's
  static constexpr float kStuntStackUnderTrial = -230;
  Ref<SceneObject> trialObject;  ///< the checkpoint trial's object, activated in a time trial
  Ref<SceneObject> pausePanel;
  Ref<Button> pauseButton;       ///< raised by Escape or P while driving
  Ref<Button> resumeButton;      ///< raised by Escape or P while paused

  /// Garage off, driving screen on; `mode` kTimeTrial also starts the checkpoint trial.
  void StartDrive(int mode);
  void ShowPause();
  void HidePause();
  bool driving() const { return driving_; }

  void onUpdate() override;

 private:
  static void show(SceneObject* o, bool on);
  bool driving_ = false;
};

}  // namespace g51
