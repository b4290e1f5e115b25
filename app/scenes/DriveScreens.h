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
  /// The score and stunt panels (stunt mode), in the column right of the car (anchored top
  /// right, left of the action buttons): in a free drive at the column's top, in a time trial
  /// under the trial panel. On a canvas tall enough (a 4:3 tablet's), where the car is drawn
  /// wider, they hang under the action buttons instead, clear of the car.
  Ref<SceneObject> stuntStack;
  static constexpr float kSideColumnRight = -262;  ///< canvas units from the right edge
  static constexpr float kSideColumnWidth = 228;
  static constexpr float kStuntStackTop = -112;    ///< canvas units from the top: under the banner
  static constexpr float kTrialPanelHeight = 96;
  static constexpr float kStuntStackUnderTrial = kStuntStackTop - kTrialPanelHeight - 8;
  static constexpr float kStuntStackHeight = 156;
  static constexpr float kActionsRight = -24;       ///< the action buttons' column
  static constexpr float kUnderActions = -388;      ///< from the top: under that column
  static constexpr float kGearButtonsTop = 340;     ///< from the bottom: the manual gear buttons' top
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
  /// Puts the score and stunt stack where the canvas has room for it (see stuntStack).
  void placeStuntStack();
  bool driving_ = false;
  bool trial_ = false;
};

}  // namespace g51
