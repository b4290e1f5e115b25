/*
 * Restarts by reloading the active scene, after marking the store if the drive should start again,
 * since the mark must outlast the scene's objects.
 */
#include "game/garage/PerformanceStats.h"

#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

void PerformanceStats::registerBindings(Bindings& b) {
  b.add<PerformanceStats>("Restart", &PerformanceStats::Restart);
}

void PerformanceStats::Restart(bool bl) {
  Runtime& rt = runtime();
  if (bl) rt.prefs().write(PrefKeys::Restarted, 1);
  rt.scenes().load(rt.activeSceneName());
  rt.time().setTimeScale(1);
}

}  // namespace g51
