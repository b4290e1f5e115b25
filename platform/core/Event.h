#pragma once
// Multicast event, the one observer mechanism of the project. add() returns a handle and
// remove() takes it, so a component detaches exactly the handler it attached, even when two
// handlers are the same lambda.
//
// The one rule for changes while the event is being raised: a handler removed meanwhile
// (itself included) is not called again, and a handler added meanwhile runs from the next
// raise on. Removal during a raise only marks the entry; the list is compacted once the
// outermost raise returns, so raising costs no copy of the list.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace g51 {

struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using ErrorHandler = std::function<void(const std::exception&)>;

  Event() = default;
  /// A copy holds the same handlers (a cloned widget's owner clears them) but is not raising.
  Event(const Event& other) : entries_(other.liveEntries()), lastId_(other.lastId_) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      entries_ = other.liveEntries();
      lastId_ = other.lastId_;
    }
    return *this;
  }

  EventHandle add(Handler handler) {
    EventHandle h{++lastId_};
    entries_.push_back({h, std::move(handler), true});
    return h;
  }
  /// Removes the handler added under `h`; false when it is not attached (already removed).
  bool remove(EventHandle h) {
    for (auto& e : entries_) {
      if (e.alive && e.handle == h) {
        e.alive = false;
        if (depth_ == 0) compact();
        return true;
      }
    }
    return false;
  }
  /// Calls every handler in the order they were added (see the rule at the top).
  void raise(Args... args) const { run(nullptr, args...); }
  /// As raise(), but a handler that throws is reported to `onError` and the others still
  /// run; with an empty `onError` the exception leaves, as from raise().
  void raiseReporting(const ErrorHandler& onError, Args... args) const {
    run(onError ? &onError : nullptr, args...);
  }

  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }
  void clear() {
    for (auto& e : entries_) e.alive = false;
    if (depth_ == 0) entries_.clear();
  }
  bool isAttached(EventHandle h) const {
    for (const auto& e : entries_)
      if (e.alive && e.handle == h) return true;
    return false;
  }

 private:
  struct Entry {
    EventHandle handle;
    Handler fn;
    bool alive;
  };

  void run(const ErrorHandler* onError, Args... args) const {
    if (entries_.empty()) return;
    struct Depth {
      const Event& event;
      explicit Depth(const Event& e) : event(e) { ++event.depth_; }
      ~Depth() {
        if (--event.depth_ == 0) event.compact();
      }
    } depth(*this);
    // Only the entries present now: a handler may add (and so reallocate) while it runs.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!entries_[i].alive || !entries_[i].fn) continue;
      const Handler fn = entries_[i].fn;  // its entry may move while it runs
      if (!onError) {
        fn(args...);
        continue;
      }
      try {
        fn(args...);
      } catch (const std::exception& e) {
        (*onError)(e);
      }
    }
  }
  void compact() const {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }
  std::vector<Entry> liveEntries() const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
      if (e.alive) out.push_back(e);
    return out;
  }

  // Mutable so a const event can be raised: the marks and the compaction are bookkeeping of
  // the raise, not a change of who is attached.
  mutable std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  mutable int depth_ = 0;
};

}  // namespace g51
