#include "game/drive/CheckPoints.h"

#include <algorithm>
#include <cmath>

#include "game/SceneRefs.h"
#include "game/progress/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/math/Format.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace g51 {

namespace {

void setText(Text* label, long long value) {
  if (label) label->text = intText(value);
}

/// The whole seconds of `seconds`, fractions cut toward zero; safe for any float.
long long wholeSeconds(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<long long>(std::clamp(std::trunc(static_cast<double>(seconds)), -1e15, 1e15));
}

}  // namespace

void CheckPoints::registerBindings(Bindings& b) { b.add<CheckPoints>("incre", &CheckPoints::incre); }

int CheckPoints::next(int index, size_t count) {
  int last = static_cast<int>(std::min<size_t>(count, kCheckpointCount)) - 1;
  if (index < last) return index + 1;
  // Back to the second checkpoint; with fewer than three there is no lap without the start.
  return last >= 2 ? 1 : 0;
}

void CheckPoints::onStart() { setText(bestcheck, runtime().prefs().read(PrefKeys::Checkpoints)); }

void CheckPoints::incre() {
  PrefStore& prefs = runtime().prefs();
  if (audio) audio->play();
  ++checks;
  if (prefs.read(PrefKeys::Checkpoints) < checks) {
    prefs.write(PrefKeys::Checkpoints, checks);
    setText(bestcheck, prefs.read(PrefKeys::Checkpoints));
  }
  setText(checktext, checks);
  setActiveIfPresent(elementAt(obecjts, objnum), false);
  timein += kBonusSeconds;
  objnum = next(objnum, obecjts.size());
  setActiveIfPresent(elementAt(obecjts, objnum), true);
}

void CheckPoints::onUpdate() {
  Runtime& rt = runtime();
  timein -= rt.time().deltaTime();
  if (timein < 0) {
    setActiveIfPresent(timeupobj, true);
    setActiveIfPresent(hud, false);
    setActiveIfPresent(settings, false);
    timein = 0;
    setText(bestcheck, rt.prefs().read(PrefKeys::Checkpoints));
    // The run's own count sits beside the best: the driving screen that showed it is gone.
    setText(runcheck, checks);
    rt.time().setTimeScale(0);
  }
  setText(timetext, wholeSeconds(timein));
}

}  // namespace g51
