#pragma once
// The SQLite side of the preference store: one connection, the prefs table, and the statements
// the store needs, prepared once. The policy (memory, dirty keys, recovery, warnings) is
// PrefStore's; this class only speaks SQL and reports failures as exceptions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace g51 {

/// Thrown while opening when the file is not a healthy store: not SQLite at all, corrupt, or a
/// database whose tables are not ours. The file is intact on disk; the caller decides what to do.
class PrefFileDamaged : public PrefStoreError {
 public:
  using PrefStoreError::PrefStoreError;
};

/// Thrown while opening when the file is healthy but the write-ahead log beside it belongs to
/// another database (a store copied over this one, the log of an older file): replaying it
/// would splice foreign pages in. Nothing is written; the caller sets the log aside.
class PrefForeignLog : public PrefStoreError {
 public:
  using PrefStoreError::PrefStoreError;
};

class PrefDatabase {
 public:
  static constexpr const char* kInMemory = ":memory:";

  /// Opens an existing file (PrefFile::prepare creates it) or, for kInMemory, a private memory
  /// database. Sets up write-ahead logging with exclusive locking, synchronous NORMAL (FULL when
  /// the log cannot be used) and no automatic checkpoints, verifies the whole file, and creates the prefs table in an empty
  /// database. Throws PrefFileDamaged for a damaged file, PrefStoreError for anything else
  /// (read-only, held by another process, I/O errors).
  explicit PrefDatabase(const std::string& path);
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  /// Calls `row` for every stored row. `value` is empty when the stored value is not an integer;
  /// rows with a NULL key are skipped. Corruption found on the way throws PrefFileDamaged.
  void forEachRow(const std::function<void(const std::string& key, std::optional<int64_t> value)>& row);

  void begin();
  void upsert(const std::string& key, int32_t value);
  /// Ends the transaction. The first one in a log that holds none yet also rewrites page 1 (see
  /// startLog), so it costs the log's header and its fsync; every later one writes only the
  /// pages it changed.
  void commit();
  /// Ends a failed transaction; harmless when none is open.
  void rollback() noexcept;
  /// Copies the write-ahead log into the database and truncates the log to zero bytes. The log
  /// is fsynced first and the database after: everything committed so far is on the disk.
  void checkpoint();
  /// Starts the next log now, when the caller has time for it (a scene load), rather than in
  /// the first frame that commits: SQLite fsyncs a new log's header, and the store's identity
  /// (page 1) goes in as the log's first transaction. Nothing when a log is under way already.
  void startLog();

  /// False for the memory database and for a file system where the log could not be enabled.
  bool usesWal() const { return usesWal_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  void requireSqliteHeader();
  /// Gives a store without one its identity (a random user_version), written through at once.
  void assignIdentity();
  void configure();
  /// Checks the whole file and its schema without writing; true for a database with no tables.
  bool verify();
  void requireOurTable();
  void exec(const char* sql, const char* what);
  std::string singleText(const char* sql, const char* what);
  Statement prepare(const char* sql);
  void run(const Statement& statement, const char* what);
  [[noreturn]] void fail(int rc, const std::string& what) const;

  std::string path_;
  bool usesWal_ = false;
  // The store's identity: a random user_version in the database header, rewritten in the first
  // transaction of every log, so that any log holding a transaction carries page 1 (the log's
  // checksums chain each frame to all before it: no later frame is read without the first). A
  // log whose page 1 says otherwise than the file's own header is another database's log.
  uint32_t headerIdentity_ = 0;  ///< as read from the file before SQLite opened it
  uint32_t identity_ = 0;
  bool hadLog_ = false;  ///< a non-empty "-wal" lay beside the file when it was opened
  bool logNeedsIdentity_ = true;  ///< no transaction in the log has carried page 1 yet
  // Declared before the statements so it closes only after every one of them is finalized.
  std::unique_ptr<sqlite3, Closer> db_;
  Statement begin_;
  Statement upsert_;
  Statement commit_;
  Statement rollback_;
  Statement stamp_;
};

}  // namespace g51
