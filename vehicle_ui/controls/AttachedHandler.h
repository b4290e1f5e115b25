#pragma once
// One handler attached to one event, remembered together with that event. Widgets keep one
// per listener so that disabling removes exactly what enabling added, from the very widget it
// was added to, even when the scene has pointed the field at another widget meanwhile.
// (Event handles are numbered per event: removing a handle from the wrong event would take
// off somebody else's handler.)
#include <utility>

#include "platform/core/Event.h"

namespace g51 {

template <class... Args>
class AttachedHandler {
 public:
  AttachedHandler() = default;
  AttachedHandler(const AttachedHandler&) = delete;
  AttachedHandler& operator=(const AttachedHandler&) = delete;
  /// Moving hands the attachment over (lists of them may grow); the source is left detached.
  AttachedHandler(AttachedHandler&& other) noexcept : m_event(other.m_event), m_handle(other.m_handle) {
    other.m_event = nullptr;
    other.m_handle = {};
  }
  AttachedHandler& operator=(AttachedHandler&&) = delete;

  /// Adds `fn` to `event`; a handler attached before is detached first.
  void attach(Event<Args...>& event, typename Event<Args...>::Handler fn) {
    detach();
    m_event = &event;
    m_handle = event.add(std::move(fn));
  }
  /// Removes the handler again; nothing when none is attached.
  void detach() {
    if (m_event) m_event->remove(m_handle);
    m_event = nullptr;
    m_handle = {};
  }
  bool attached() const { return m_event != nullptr; }

 private:
  Event<Args...>* m_event = nullptr;
  EventHandle m_handle;
};

}  // namespace g51
