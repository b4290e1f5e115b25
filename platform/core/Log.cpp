/*
 * Keeps log lines in memory for searching and hands each one to the sink, if set, after storing
 * it.
 */
#include "platform/core/Log.h"

namespace g51 {

void Log::write(LogLevel level, const std::string& message) {
  if (entries_.size() >= capacity_ && !entries_.empty()) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(entries_.size() / 2));
  }
  entries_.push_back({level, message});
  if (sink_) sink_(level, message);
}

bool Log::contains(const std::string& needle, LogLevel level) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(needle) != std::string::npos) return true;
  return false;
}

bool Log::contains(const std::string& needle) const {
  for (const auto& e : entries_)
    if (e.message.find(needle) != std::string::npos) return true;
  return false;
}

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace g51
