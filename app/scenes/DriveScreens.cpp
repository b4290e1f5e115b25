/*
 * Turns screen objects on and off at the start of a drive and around a pause, and maps two keys
 * onto the pause and resume buttons. The references must be filled in first; StartDrive then sets
 * the flags that onUpdate and placeStuntStack read on later frames.
 */
#include "app/scenes/DriveScreens.h"

#include "platform/core/Bindings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace g51 {

void DriveScreens::registerBindings(Bindings& b) {
  b.add<DriveScreens>("StartDrive", &DriveScreens::StartDrive);
  b.add<DriveScreens>("ShowPause", &DriveScreens::ShowPause);
  b.add<DriveScreens>("HidePause", &DriveScreens::HidePause);
}

void DriveScreens::show(SceneObject* o, bool on) {
  if (o && !o->destroyed()) o->setActive(on);
}

void DriveScreens::StartDrive(int mode) {
  driving_ = true;
  show(garageUi, false);
  show(pausePanel, false);
  show(hud, true);
  show(settings, true);
  const bool trial = mode == kTimeTrial;
  trial_ = trial;
  show(trialPanel, trial);
  placeStuntStack();
  // Only ever switched on: a second start in the same scene must not stop a running clock.
  if (trial) show(trialObject, true);
}

void DriveScreens::placeStuntStack() {
  if (!stuntStack || stuntStack->destroyed()) return;
  auto* rect = stuntStack->getComponent<RectTransform>();
  if (!rect) return;
  const float canvasHeight = runtime().screen().canvasSize().y;
  // The free height runs from the gear buttons up to kUnderActions: the stack fits once
  // canvasHeight - 348 reaches 388 + 156 = 544, so from 892 units on. A height of 720 keeps it in
  // the side column, 960 moves it.
  const bool roomUnderActions = canvasHeight - kGearButtonsTop - 8 >= -kUnderActions + kStuntStackHeight;
  if (roomUnderActions) rect->anchoredPosition = {kActionsRight, kUnderActions};
  else rect->anchoredPosition = {kSideColumnRight, trial_ ? kStuntStackUnderTrial : kStuntStackTop};
}

void DriveScreens::ShowPause() { show(pausePanel, true); }

void DriveScreens::HidePause() { show(pausePanel, false); }

void DriveScreens::onUpdate() {
  if (!driving_) return;
  placeStuntStack();  // the window may have changed shape
  const Input& in = runtime().input();
  if (!in.keyDown(Key::Escape) && !in.keyDown('p')) return;
  auto usable = [](Button* b) { return b && !b->destroyed() && b->object().activeInHierarchy(); };
  // Resume is tried first because the pause button stays active while the panel is open; in the
  // other order a second press would pause again instead of resuming.
  if (usable(resumeButton)) resumeButton->click();
  else if (usable(pauseButton)) pauseButton->click();
}

}  // namespace g51
