#pragma once
// The before-integration-step notification: no-argument callbacks run before every
// integration step. add() returns a handle and remove() takes it back, so a component
// detaches exactly what it attached. Callbacks may add or remove callbacks (themselves
// included) while the list runs: a removed one is not called again, an added one runs from
// the next round on.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace g51 {

class CallbackList {
 public:
  using Handle = uint64_t;  ///< 0 is never a valid handle
  using ErrorHandler = std::function<void(const std::exception&)>;

  Handle add(std::function<void()> callback);
  /// True when the handle was registered; a stale or repeated handle is ignored.
  bool remove(Handle handle);
  bool contains(Handle handle) const;
  std::size_t size() const;

  /// Runs every callback in the order added. A callback that throws is reported to
  /// `onError` and the others still run; without a handler the exception propagates.
  void invokeAll(const ErrorHandler& onError = {});

 private:
  struct Entry {
    Handle handle;
    std::function<void()> callback;
    bool alive;
  };
  void compact();

  std::vector<Entry> entries_;
  Handle next_ = 1;
  int depth_ = 0;  ///< > 0 while invokeAll runs; removals then only mark entries
};

}  // namespace g51
