/*
 * Ties four toggles to stored keys. Start-up pushes each stored value into its toggle, and
 * listeners attached while enabled write later changes back, both going by the one table from
 * bindings().
 */
#include "game/drive/DriveTogglePrefs.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Toggle.h"

namespace g51 {

std::array<DriveTogglePrefs::Binding, 4> DriveTogglePrefs::bindings() const {
  return {{{autoShiftToggle, PrefKeys::ManualGears, false},
           {assistToggle, PrefKeys::AidsOff, false},
           {stuntToggle, PrefKeys::StuntMode, true},
           {camToggle, PrefKeys::LevelCamera, true}}};
}

void DriveTogglePrefs::onEnable() {
  const auto all = bindings();
  for (size_t i = 0; i < all.size(); ++i) {
    const Binding b = all[i];
    attached_[i] = b.toggle;
    if (!b.toggle) continue;
    handles_[i] = b.toggle->onValueChanged.add([this, b](bool on) {
      // For ManualGears storedMeansOn is false, so switching the toggle on writes 0 and off writes
      // 1; for StuntMode on writes 1.
      runtime().prefs().write(b.key, on == b.storedMeansOn ? 1 : 0);
    });
  }
}

void DriveTogglePrefs::onStart() {
  PrefStore& prefs = runtime().prefs();
  for (const Binding& b : bindings()) {
    if (!b.toggle) continue;
    const bool stored = prefs.read(b.key) == 1;
    // A value equal to the toggle's raises nothing and so writes nothing.
    b.toggle->setIsOn(stored == b.storedMeansOn);
  }
}

void DriveTogglePrefs::onDisable() {
  // Works from attached_ rather than bindings(), so each handle goes back to the toggle that
  // issued it even if a toggle field was reassigned meanwhile.
  for (size_t i = 0; i < attached_.size(); ++i) {
    if (attached_[i] && !attached_[i]->destroyed()) attached_[i]->onValueChanged.remove(handles_[i]);
    attached_[i] = nullptr;
  }
}

}  // namespace g51
