#pragma once
// Which trigger is touched by what, step to step, so an entry is reported once: a pair seen
// in this step and not in the previous one is an entry; a pair not seen in a step is gone.
// Keys are plain ids (the trigger collider's, and the entering body's or collider's), so the
// tracker knows nothing of components and is tested on its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace g51 {

class TriggerTracker {
 public:
  void beginStep() { ++step_; }
  /// The pair touches in this step. `penetrating` says the shapes overlap now; a pair not yet
  /// inside enters only when penetrating, one already inside stays while it merely touches
  /// (contact points within the breaking distance), which keeps a body grazing the boundary
  /// from entering again and again. Returns true for a new entry.
  bool touch(uint64_t trigger, uint64_t other, bool penetrating);
  /// Forgets pairs not touched since beginStep().
  void endStep();
  /// Forgets every pair with `id` on either side (the collider or body left the world).
  void forget(uint64_t id);
  void clear() { pairs_.clear(); }
  bool inside(uint64_t trigger, uint64_t other) const;
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t trigger, other;
    uint64_t seen;
  };
  std::vector<Pair> pairs_;  ///< a handful at a time: a flat vector beats a hash map
  uint64_t step_ = 0;
};

}  // namespace g51
