#pragma once
// The slots behind Ref<T>: every scene object and component holds one slot while it exists.
// Freeing it bumps the slot's generation, so a reference taken earlier (slot plus generation)
// can tell its target is gone even when the slot has been handed to a new object since.
// One table for the process, so a reference never needs its scene to still exist. Main
// thread only, like the scenes themselves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace g51 {

struct HandleSlot {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0 never names a live slot
};

class HandleTable {
 public:
  /// A free slot for a new object or component.
  static HandleSlot acquire();
  /// The target is freed: references to this slot go stale.
  static void release(HandleSlot slot);
  /// True while the target that took `slot` has not been freed.
  static bool alive(HandleSlot slot) {
    const auto& g = generations();
    return slot.generation != 0 && slot.index < g.size() && g[slot.index] == slot.generation;
  }
  /// Slots in use (tests: nothing removed is kept).
  static size_t liveCount();

 private:
  // Inline, as every Ref read asks it.
  static std::vector<uint32_t>& generations() {
    // Per slot, the generation of its current (or last) holder.
    static std::vector<uint32_t> table;
    return table;
  }
};

}  // namespace g51
