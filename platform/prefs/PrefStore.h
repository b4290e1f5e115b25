#pragma once
// The game's persistent store of 32-bit integers by string key, kept in SQLite.
//
// Every value lives in memory: read() never touches the disk and write() is visible at once.
// The owner decides when the disk is written: commit() at the end of each frame (one transaction
// holding every change of the frame, written to the log without waiting for the disk, so it
// survives the process being killed), checkpoint() on scene load, flush() on quit and on going to
// the background (the log fsynced and copied into the file: durable against a power cut). Nothing here ever throws after open: a failed commit is reported
// through the warning callback and its changes stay pending for the next commit.
//
// Main thread only; no locking.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefStoreError.h"

namespace g51 {

class PrefDatabase;
class PrefLock;

class PrefStore {
 public:
  /// Receives every warning (damaged file moved aside, value clamped, commit failed). When none
  /// is given, warnings go to standard error so that nothing is ever dropped silently.
  using Warn = std::function<void(const std::string&)>;

  /// Opens or creates the store file. A damaged or non-SQLite file (or wrong schema) is renamed
  /// aside to "<path>.damaged-<UTC timestamp YYYYMMDDTHHMMSSZ>" (plus its -wal/-shm if any),
  /// `warn` is called with a message naming both paths, and a fresh store is created. Throws
  /// PrefStoreError with a message naming the path when the location cannot be written
  /// (directory missing and not creatable, read-only, ...) or when another copy of the game
  /// holds the store: "<path>.lock" is locked before the file is judged, so only one copy ever
  /// decides it is damaged and moves it aside.
  static std::unique_ptr<PrefStore> open(const std::string& path, Warn warn = {});
  /// Same semantics with no file behind it, for tests.
  static std::unique_ptr<PrefStore> inMemory(Warn warn = {});
  /// $XDG_DATA_HOME/garage51/prefs.sqlite, else $HOME/.local/share/garage51/prefs.sqlite.
  /// Throws PrefStoreError when neither variable nor the password database names a home.
  static std::string defaultPath();

  ~PrefStore();  ///< flushes
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// The value last written under `key` (exact, case-sensitive), or 0 for a key never written.
  int32_t read(const std::string& key) const;
  /// Visible to read() at once; on disk after the next commit().
  void write(const std::string& key, int32_t value);

  /// One transaction with every change since the last successful commit; nothing when clean.
  void commit();
  /// Moves the write-ahead log into the database file and truncates the log; afterwards
  /// everything committed is on the disk, safe from a power cut. Then starts the next log, so
  /// the frame that next commits pays no fsync for it.
  void checkpoint();
  /// commit(), then the checkpoint without starting a next log: the process is about to stop or
  /// to go to the background, and a log that stays empty costs nothing.
  void flush();

  /// Called after every commit that wrote something and after every checkpoint. Where the file
  /// system keeps files in memory and stores them elsewhere (a browser's), this is when to make
  /// what was written durable.
  void setOnWritten(std::function<void()> onWritten) { onWritten_ = std::move(onWritten); }

  bool hasPendingChanges() const { return !dirty_.empty(); }
  size_t pendingChanges() const { return dirty_.size(); }
  /// Why the last commit failed ("... database or disk is full"), empty after a success.
  const std::string& lastFailure() const { return lastFailure_; }
  /// The file path, or ":memory:" for an in-memory store.
  const std::string& path() const { return path_; }

 private:
  struct Entry {
    int32_t value = 0;
    bool dirty = false;
  };
  using Values = std::unordered_map<std::string, Entry>;

  PrefStore(std::string path, Warn warn, std::unique_ptr<PrefLock> lock, std::unique_ptr<PrefDatabase> db,
            Values values);
  static Values load(PrefDatabase& db, const std::string& path, const Warn& warn);
  static void report(const Warn& warn, const std::string& message) noexcept;
  void checkpoint(bool startNextLog);

  std::string path_;
  Warn warn_;
  std::unique_ptr<PrefLock> lock_;  ///< held for as long as the store is open; released last
  std::unique_ptr<PrefDatabase> db_;
  Values values_;
  // Entries changed since the last commit, in the order first changed. An unordered_map never
  // moves its elements and keys are never erased, so these pointers stay valid.
  std::vector<Values::value_type*> dirty_;
  // The last commit or checkpoint failure reported, so a full disk warns once, not every frame.
  std::string lastFailure_;
  std::function<void()> onWritten_;
};

}  // namespace g51
