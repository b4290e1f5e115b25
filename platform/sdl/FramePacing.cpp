/*
 * Stateless arithmetic: the rate from targetFps goes into restSeconds, which has paceHz settle the
 * final rate and turns it into a wait.
 */
#include "platform/sdl/FramePacing.h"

#include <algorithm>

namespace g51 {

int FramePacing::targetFps(int targetFps, int idleFps, double secondsSinceInput) {
  if (idleFps <= 0 || secondsSinceInput < kIdleAfterSeconds) return targetFps;
  // With no target, min would return 0 and lose the idle rate.
  return targetFps > 0 ? std::min(targetFps, idleFps) : idleFps;
}

int FramePacing::paceHz(bool vsyncWanted, int refreshHz, int targetFps) {
  if (!vsyncWanted) return std::max(targetFps, 0);
  const int display = refreshHz > 0 ? refreshHz : kUnknownRefreshHz;
  return targetFps > 0 ? std::min(display, targetFps) : display;
}

double FramePacing::restSeconds(double spentSeconds, bool vsyncWanted, int refreshHz, int targetFps) {
  const int hz = paceHz(vsyncWanted, refreshHz, targetFps);
  if (hz <= 0) return 0;
  // At 60 Hz, 0.010 s spent leaves about 0.0067 s; 0.020 s leaves 0.
  return std::max(0.0, 1.0 / hz - spentSeconds);
}

}  // namespace g51
