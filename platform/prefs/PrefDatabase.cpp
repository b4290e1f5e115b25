#include "platform/prefs/PrefDatabase.h"

#include "platform/prefs/LogWriteGathering.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <random>

namespace g51 {
namespace {

// The one schema this store reads and writes.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool damagedCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!bytes) return {};
  return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}


}  // namespace

void PrefDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefDatabase::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefDatabase::PrefDatabase(const std::string& path) : path_(path) {
  const bool inMemory = path == kInMemory;
  if (!inMemory) {
    requireSqliteHeader();
    struct stat st {};
    hadLog_ = ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
  }
  // The file exists already (PrefFile creates it with the right mode), so no CREATE flag: a file
  // that vanished in between is an error rather than a new file with SQLite's default mode.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (inMemory ? SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY : 0);
  sqlite3* raw = nullptr;
  // A path is a path: SQLite would read "file:x?mode=memory" as a URI (this build enables
  // them), so such a name is opened as "./file:...", the same file by its plain name.
  const std::string openPath = !inMemory && path.rfind("file:", 0) == 0 ? "./" + path : path;
  // A file's log writes go out one write per transaction (LogWriteGathering).
  const int rc = sqlite3_open_v2(openPath.c_str(), &raw, flags, inMemory ? nullptr : LogWriteGathering::vfsName());
  db_.reset(raw);
  if (rc != SQLITE_OK) fail(rc, "cannot open");
  sqlite3_extended_result_codes(db_.get(), 1);
  // SQLite quietly falls back to read-only when it cannot write the file; for a store whose
  // writes would then all fail, that must be an error at open.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) fail(SQLITE_READONLY, "file is read-only");
  configure();
  begin_ = prepare("BEGIN IMMEDIATE");
  upsert_ = prepare(kUpsert);
  commit_ = prepare("COMMIT");
  rollback_ = prepare("ROLLBACK");
  if (identity_ != 0) stamp_ = prepare(("PRAGMA user_version=" + std::to_string(identity_)).c_str());
  // Whatever log lay beside the file, the identity goes in again: a log whose frames were lost
  // to a power cut holds none, and frames appended to it must not go without one. A store that
  // cannot write just now (a full disk) still opens: its first commit carries the identity.
  try {
    startLog();
  } catch (const PrefStoreError&) {
  }
}

PrefDatabase::~PrefDatabase() = default;

void PrefDatabase::configure() {
  // A file written by someone else must not run code of its own through triggers or views.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Exclusive locking must come before the first access: then the log's index lives in heap
  // memory (no -shm file) and a second process gets "busy" instead of sharing the store.
  exec("PRAGMA locking_mode=EXCLUSIVE", "cannot set exclusive locking");
  // Everything is checked before anything is written: a file that turns out not to be ours must
  // be moved aside exactly as it was found. Closing would checkpoint the log into it and then
  // delete the log, so that stays off until the file has passed.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const bool empty = verify();
  if (path_ != kInMemory) {
    // verify() has read the file through its log: page 1 as the log left it must be ours.
    identity_ = static_cast<uint32_t>(std::stoll(singleText("PRAGMA user_version", "cannot read the header")));
    if (hadLog_ && identity_ != headerIdentity_)
      throw PrefForeignLog("preference store '" + path_ + "': the log '" + path_ +
                           "-wal' belongs to another database");
  }
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // A new store's pages are 1 KiB, not SQLite's 4 KiB: the whole store is a few dozen short
  // rows, and a frame's commit copies, checksums and writes each page it changed, so a star
  // pickup's commit moves a quarter of the bytes, and the file's cost over a store in memory
  // goes down with them. It must be set before the first write creates the file; an existing
  // store keeps the size it has (SQLite cannot change it under a log), and any page size reads
  // back alike, in this build and in older ones.
  if (empty && path_ != kInMemory) exec("PRAGMA page_size=1024", "cannot set the page size");
  const std::string mode = singleText("PRAGMA journal_mode=WAL", "cannot enable the write-ahead log");
  // A memory database answers "memory"; a file system that refuses the log leaves the rollback
  // journal, which is slower but just as safe (PrefStore warns about it).
  usesWal_ = mode == "wal";
  // With the log, NORMAL: the commit at the end of a frame is written to the log but not
  // fsynced, so a frame that picks up a star does not wait for the disk, and the commit still
  // survives the process being killed at any moment (the kernel holds it). The log is fsynced
  // when it is checkpointed (scene load, background, quit): a power cut loses at most what was
  // committed since then, and the log's checksums keep the file consistent whatever part of
  // it reached the disk. A rollback journal is only safe against a power cut with FULL.
  exec(usesWal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", "cannot set synchronous mode");
  // Checkpoints run only when the owner asks (scene load, background, quit), never mid-drive.
  sqlite3_wal_autocheckpoint(db_.get(), 0);
  if (empty) exec(kCreateTable, "cannot create the prefs table");
  if (path_ != kInMemory && identity_ == 0) assignIdentity();
}

void PrefDatabase::assignIdentity() {
  // What an earlier log held goes into the file first, so the log never holds more than the
  // identity itself until the file carries it too: a crash in between leaves a log that looks
  // foreign and is set aside, and nothing but the identity is in it.
  checkpoint();
  std::random_device random;
  std::uniform_int_distribution<uint32_t> pick(1, 0x7fffffff);
  identity_ = pick(random);
  exec(("PRAGMA user_version=" + std::to_string(identity_)).c_str(), "cannot mark the store");
  checkpoint();
}

// SQLite opens anything and only complains on the first read, by which time it has opened (and
// on close would delete) a log beside the file. A file that is not SQLite never gets that far.
void PrefDatabase::requireSqliteHeader() {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // the open below reports why
  unsigned char head[100] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const std::streamsize got = in.gcount();
  if (got == 0) return;  // an empty file is an empty database
  if (got < static_cast<std::streamsize>(sizeof kMagic) || std::memcmp(head, kMagic, sizeof kMagic) != 0)
    throw PrefFileDamaged("preference store '" + path_ + "' is not an SQLite database");
  // The user version, big-endian at offset 60 of the header.
  if (got >= 64) headerIdentity_ = (uint32_t{head[60]} << 24) | (uint32_t{head[61]} << 16) | (uint32_t{head[62]} << 8) | head[63];
}

bool PrefDatabase::verify() {
  // The first read of the file: one that is not SQLite at all fails right here.
  const Statement check = prepare("PRAGMA quick_check");
  int rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    const std::string verdict = text(check.get(), 0);
    if (verdict != "ok") throw PrefFileDamaged("preference store '" + path_ + "' failed its check: " + verdict);
    rc = sqlite3_step(check.get());
  }
  if (rc != SQLITE_DONE) fail(rc, "cannot check the file");

  const Statement count = prepare("SELECT count(*) FROM sqlite_schema");
  rc = sqlite3_step(count.get());
  if (rc != SQLITE_ROW) fail(rc, "cannot read the schema");
  if (sqlite3_column_int64(count.get(), 0) == 0) return true;
  requireOurTable();
  // Only text keys are ours: a blob spelling the same bytes would shadow the real row on
  // reading while every write went to the other one. Checked here, before anything is written.
  const Statement odd = prepare("SELECT count(*) FROM prefs WHERE typeof(key) NOT IN ('text', 'null')");
  rc = sqlite3_step(odd.get());
  if (rc != SQLITE_ROW) fail(rc, "cannot read the stored keys");
  if (sqlite3_column_int64(odd.get(), 0) != 0)
    throw PrefFileDamaged("preference store '" + path_ + "' holds a key that is not text");
  return false;
}

// Another program's database at our path, or one reshaped by hand, is not ours to rewrite:
// anything but the exact prefs table this store creates counts as damaged and is moved aside.
// A collation on the key, a check on the value, an index of its own or a trigger would each
// quietly change or drop writes, so the table's SQL must match ours to the letter and nothing
// may hang off it. Other tables beside it are left alone.
void PrefDatabase::requireOurTable() {
  const Statement schema = prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
  bool found = false;
  int rc;
  while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    const std::string type = text(schema.get(), 0), name = text(schema.get(), 1), table = text(schema.get(), 2);
    const bool sqlIsNull = sqlite3_column_type(schema.get(), 3) == SQLITE_NULL;
    const std::string sql = text(schema.get(), 3);
    const bool onPrefs = strcasecmp(table.c_str(), "prefs") == 0;
    if (type == "trigger")
      throw PrefFileDamaged("preference store '" + path_ + "' has a trigger ('" + name + "')");
    if (strcasecmp(name.c_str(), "prefs") == 0) {
      if (type != "table")
        throw PrefFileDamaged("preference store '" + path_ + "': prefs is a " + type + ", not a table");
      if (sql != kCreateTable)
        throw PrefFileDamaged("preference store '" + path_ + "': prefs table is not " +
                              std::string(kCreateTable + std::strlen("CREATE TABLE ")) + " but " + sql);
      found = true;
    } else if (type == "index" && onPrefs && !(name == "sqlite_autoindex_prefs_1" && sqlIsNull)) {
      throw PrefFileDamaged("preference store '" + path_ + "' has an index of its own on prefs ('" + name + "')");
    }
  }
  if (rc != SQLITE_DONE) fail(rc, "cannot read the schema");
  if (!found) throw PrefFileDamaged("preference store '" + path_ + "' has no prefs table");
}

void PrefDatabase::forEachRow(const std::function<void(const std::string&, std::optional<int64_t>)>& row) {
  const Statement select = prepare("SELECT key, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const int keyType = sqlite3_column_type(select.get(), 0);
    if (keyType == SQLITE_NULL) continue;
    // Only text keys are ours: a blob spelling the same bytes would shadow the real row on
    // reading while every write went to the other one.
    if (keyType != SQLITE_TEXT) throw PrefFileDamaged("preference store '" + path_ + "' holds a key that is not text");
    std::optional<int64_t> value;
    if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) value = sqlite3_column_int64(select.get(), 1);
    row(text(select.get(), 0), value);
  }
  if (rc != SQLITE_DONE) fail(rc, "cannot read the stored values");
}

void PrefDatabase::begin() { run(begin_, "cannot begin a transaction"); }

void PrefDatabase::upsert(const std::string& key, int32_t value) {
  sqlite3_stmt* s = upsert_.get();
  // The key only ever reaches SQL as a bound parameter, byte for byte, embedded NULs included.
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int64(s, 2, value);
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE) fail(rc, "cannot store '" + key + "'");
}

void PrefDatabase::commit() {
  const bool stamping = logNeedsIdentity_ && stamp_ && usesWal_;
  if (stamping) run(stamp_, "cannot mark the commit");
  run(commit_, "cannot commit");
  if (stamping) logNeedsIdentity_ = false;
}

void PrefDatabase::startLog() {
  if (!logNeedsIdentity_ || !stamp_ || !usesWal_) return;
  run(stamp_, "cannot start the log");  // a transaction of its own
  logNeedsIdentity_ = false;
}

void PrefDatabase::rollback() noexcept {
  if (sqlite3_get_autocommit(db_.get())) return;  // SQLite already ended the transaction
  sqlite3_step(rollback_.get());
  sqlite3_reset(rollback_.get());
}

void PrefDatabase::checkpoint() {
  if (!usesWal_) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, "cannot checkpoint");
  logNeedsIdentity_ = true;
}

void PrefDatabase::exec(const char* sql, const char* what) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, what);
}

std::string PrefDatabase::singleText(const char* sql, const char* what) {
  const Statement statement = prepare(sql);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) fail(rc, what);
  return text(statement.get(), 0);
}

PrefDatabase::Statement PrefDatabase::prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) fail(rc, std::string("cannot prepare \"") + sql + "\"");
  return statement;
}

void PrefDatabase::run(const Statement& statement, const char* what) {
  const int rc = sqlite3_step(statement.get());
  sqlite3_reset(statement.get());
  if (rc != SQLITE_DONE) fail(rc, what);
}

void PrefDatabase::fail(int rc, const std::string& what) const {
  std::string message = "preference store '" + path_ + "': " + what + ": ";
  message += db_ && sqlite3_errcode(db_.get()) == rc ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) message += " (is another copy of the game running?)";
  if (damagedCode(rc)) throw PrefFileDamaged(message);
  throw PrefStoreError(message);
}

}  // namespace g51
