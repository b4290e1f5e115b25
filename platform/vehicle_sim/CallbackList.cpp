/*
 * Stores callbacks in the order added and runs them in rounds that tolerate changes to the list.
 * Removal marks an entry dead, and dead entries are erased only when no round is running, so
 * indices stay valid during one.
 */
#include "platform/vehicle_sim/CallbackList.h"

#include <algorithm>

namespace g51 {

CallbackList::Handle CallbackList::add(std::function<void()> callback) {
  const Handle h = next_++;
  entries_.push_back({h, std::move(callback), true});
  return h;
}

bool CallbackList::remove(Handle handle) {
  for (auto& e : entries_) {
    // The alive check makes a second removal of the same handle during a round return false.
    if (e.handle == handle && e.alive) {
      e.alive = false;
      if (depth_ == 0) compact();
      return true;
    }
  }
  return false;
}

bool CallbackList::contains(Handle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.handle == handle && e.alive; });
}

std::size_t CallbackList::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return e.alive; }));
}

void CallbackList::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !e.alive; }),
                 entries_.end());
}

void CallbackList::invokeAll(const ErrorHandler& onError) {
  struct Depth {
    CallbackList& list;
    explicit Depth(CallbackList& l) : list(l) { ++list.depth_; }
    ~Depth() {
      // Being a destructor, this also runs when a callback throws; in nested rounds only the
      // outermost one erases entries.
      if (--list.depth_ == 0) list.compact();
    }
  } depth(*this);
  // Index loop over the entries present now: a callback may push_back (reallocating).
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Checked on reaching the entry, so one removed earlier in the round is skipped; calling an
    // empty std::function would throw.
    if (!entries_[i].alive || !entries_[i].callback) continue;
    std::function<void()> call = entries_[i].callback;  // the entry may move while it runs
    if (!onError) {
      call();
      continue;
    }
    try {
      call();
    } catch (const std::exception& e) {
      onError(e);
    }
  }
}

}  // namespace g51
