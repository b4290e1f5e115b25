/*
 * Keeps a flat list of touching pairs, each stamped with the step that last saw it. touch
 * refreshes or adds pairs during a step, then endStep drops those with an older stamp.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

namespace g51 {

bool TriggerTracker::touch(uint64_t trigger, uint64_t other, bool penetrating) {
  for (auto& p : pairs_)
    if (p.trigger == trigger && p.other == other) {
      // Also met when a pair is touched twice in one step, so several contacts still give one
      // entry.
      p.seen = step_;
      return false;
    }
  if (!penetrating) return false;
  pairs_.push_back({trigger, other, step_});
  return true;
}

void TriggerTracker::endStep() {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.seen != step_; }),
               pairs_.end());
}

void TriggerTracker::forget(uint64_t id) {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) { return p.trigger == id || p.other == id; }),
               pairs_.end());
}

bool TriggerTracker::inside(uint64_t trigger, uint64_t other) const {
  return std::any_of(pairs_.begin(), pairs_.end(),
                     [&](const Pair& p) { return p.trigger == trigger && p.other == other; });
}

}  // namespace g51
