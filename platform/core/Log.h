#pragma once
// Information and warning log. Every line is kept so tests can read what was logged;
// an optional sink (stderr in the app) sees each line as it is written.
#include <functional>
#include <string>
#include <vector>

namespace g51 {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  void info(const std::string& message) { write(LogLevel::Info, message); }
  void warning(const std::string& message) { write(LogLevel::Warning, message); }
  void error(const std::string& message) { write(LogLevel::Error, message); }
  void write(LogLevel level, const std::string& message);

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// True when some line of the given level contains `needle`.
  bool contains(const std::string& needle, LogLevel level) const;
  bool contains(const std::string& needle) const;
  void clear() { entries_.clear(); }
  void setSink(Sink sink) { sink_ = std::move(sink); }
  /// Keeps memory bounded in long runs: only the newest `n` lines are kept.
  void setCapacity(size_t n) { capacity_ = n; }

 private:
  std::vector<LogEntry> entries_;
  Sink sink_;
  size_t capacity_ = 10000;
};

const char* toString(LogLevel level);

}  // namespace g51
