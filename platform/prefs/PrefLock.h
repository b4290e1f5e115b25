#pragma once
// One copy of the game owns a store at a time. An advisory lock on "<store>.lock", taken
// before the store is even looked at, decides it: the copy that holds it alone judges the file,
// sets a damaged one aside and writes; a second copy is refused at once and touches nothing.
// (SQLite's own exclusive lock comes too late: both copies would already have judged and
// renamed the file.) The kernel drops the lock when the process ends, however it ends.
#include <string>

namespace g51 {

class PrefLock {
 public:
  /// Takes the lock for the store at `storePath`. Throws PrefStoreError naming the store
  /// ("another copy of the game is running") when another process holds it, or when the lock
  /// file cannot be made.
  explicit PrefLock(const std::string& storePath);
  ~PrefLock();
  PrefLock(const PrefLock&) = delete;
  PrefLock& operator=(const PrefLock&) = delete;

  static std::string lockPathFor(const std::string& storePath) { return storePath + ".lock"; }

 private:
  int fd_ = -1;
};

}  // namespace g51
