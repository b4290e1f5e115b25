#include "platform/core/HandleTable.h"

namespace g51 {

namespace {

/// Slots given back, reused last-in first-out.
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

size_t& inUse() {
  static size_t n = 0;
  return n;
}

}  // namespace

HandleSlot HandleTable::acquire() {
  auto& g = generations();
  auto& free = freeSlots();
  ++inUse();
  if (!free.empty()) {
    uint32_t i = free.back();
    free.pop_back();
    if (++g[i] == 0) ++g[i];  // after four billion reuses a slot wraps past 0 ("never live")
    return {i, g[i]};
  }
  g.push_back(1);
  return {static_cast<uint32_t>(g.size() - 1), 1};
}

void HandleTable::release(HandleSlot slot) {
  if (!alive(slot)) return;
  auto& g = generations();
  ++g[slot.index];
  if (g[slot.index] == 0) ++g[slot.index];
  freeSlots().push_back(slot.index);
  --inUse();
}

size_t HandleTable::liveCount() { return inUse(); }

}  // namespace g51
