#pragma once
// Multicast event. add() returns a handle and remove() takes it, so a component detaches
// exactly the handler it attached, even when two handlers are the same lambda.
#include <cstdint>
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

  EventHandle add(Handler handler) {
    EventHandle h{++lastId_};
    handlers_.push_back({h, std::move(handler)});
    return h;
  }
  /// Removes the handler added under `h`; false when it is not attached (already removed).
  bool remove(EventHandle h) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == h) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }
  /// Calls every handler in the order they were added. Handlers may add or remove handlers
  /// while the event runs: the call list is the one at the moment of raising, and a handler
  /// removed meanwhile is skipped.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& [h, fn] : snapshot) {
      if (!isAttached(h)) continue;
      fn(args...);
    }
  }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  void clear() { handlers_.clear(); }
  bool isAttached(EventHandle h) const {
    for (auto& p : handlers_)
      if (p.first == h) return true;
    return false;
  }

 private:
  std::vector<std::pair<EventHandle, Handler>> handlers_;
  uint64_t lastId_ = 0;
};

}  // namespace g51
