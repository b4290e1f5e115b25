#include "platform/prefs/LogWriteGathering.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace g51 {
namespace {

// In a log frame's 24-byte header, bytes 4-7 hold the database size in pages after the commit
// for the frame that ends a transaction, and zero for every other frame.
constexpr int kFrameHeaderBytes = 24;
// At most this much is held: a big transaction goes out in pieces of this size. (SQLite's own
// Unix file system cannot take a single write of 128 KiB or more: it keeps only the low 17 bits
// of the length of each write it makes.)
constexpr size_t kMostHeldBytes = 64 * 1024;

bool endsATransaction(const void* header) {
  const auto* b = static_cast<const unsigned char*>(header);
  return (b[4] | b[5] | b[6] | b[7]) != 0;
}

sqlite3_vfs* registered();

// The file system underneath: whichever is the default when asked. SQLite picks any registered
// one as the new default when the default is unregistered (as a test's file system is at its
// end), and that may be this one; then the platform's own is underneath.
sqlite3_vfs* below() {
  sqlite3_vfs* current = sqlite3_vfs_find(nullptr);
  return current != registered() ? current : sqlite3_vfs_find("unix");
}

// Our file object: SQLite's header, the file underneath (its own size, so allocated apart), and
// for the log the writes held back.
struct GatheringFile {
  sqlite3_file base;
  sqlite3_file* real = nullptr;
  bool isLog = false;
  std::string held;              ///< consecutive log bytes not yet written
  sqlite3_int64 heldAt = 0;      ///< where `held` starts in the log
  sqlite3_int64 end = 0;         ///< the log's length with what is held
  bool commitPageNext = false;   ///< the last held write was the header of a commit frame

  const sqlite3_io_methods* realMethods() const { return real->pMethods; }

  // Hands what is held to the file underneath. The bytes are dropped whatever the outcome: on
  // failure SQLite fails the transaction and writes its frames again when it retries.
  int writeOut() {
    commitPageNext = false;
    if (held.empty()) return SQLITE_OK;
    const int rc = realMethods()->xWrite(real, held.data(), static_cast<int>(held.size()), heldAt);
    held.clear();
    return rc;
  }
};

GatheringFile& file(sqlite3_file* f) { return *reinterpret_cast<GatheringFile*>(f); }

int closeFile(sqlite3_file* f) {
  GatheringFile& me = file(f);
  const int written = me.writeOut();
  const int rc = me.realMethods()->xClose(me.real);
  sqlite3_free(me.real);
  me.~GatheringFile();
  return written != SQLITE_OK ? written : rc;
}

int readFile(sqlite3_file* f, void* to, int amount, sqlite3_int64 offset) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xRead(me.real, to, amount, offset);
}

int writeFile(sqlite3_file* f, const void* from, int amount, sqlite3_int64 offset) {
  GatheringFile& me = file(f);
  if (!me.isLog) return me.realMethods()->xWrite(me.real, from, amount, offset);
  // Only what lengthens the log is held. SQLite also rewrites in place: a page changed again
  // within the transaction, and frame headers whose checksums it fixes up once the commit frame
  // is written (the last of them being that frame's). Those go out at once, in order.
  if (offset < me.end) {
    if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
    return me.realMethods()->xWrite(me.real, from, amount, offset);
  }
  const bool commitPage = me.commitPageNext;  // read first: writing out forgets it
  const bool follows = offset == me.heldAt + static_cast<sqlite3_int64>(me.held.size());
  if (!me.held.empty() && (!follows || me.held.size() + static_cast<size_t>(amount) > kMostHeldBytes)) {
    if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  }
  if (me.held.empty()) me.heldAt = offset;
  me.held.append(static_cast<const char*>(from), static_cast<size_t>(amount));
  me.end = offset + amount;
  if (commitPage) return me.writeOut();  // the transaction is complete: into the kernel now
  me.commitPageNext = amount == kFrameHeaderBytes && endsATransaction(from);
  return SQLITE_OK;
}

int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  const int rc = me.realMethods()->xTruncate(me.real, size);
  if (rc == SQLITE_OK && size < me.end) me.end = size;
  return rc;
}

int syncFile(sqlite3_file* f, int flags) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xSync(me.real, flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xFileSize(me.real, size);
}

int lockFile(sqlite3_file* f, int level) { return file(f).realMethods()->xLock(file(f).real, level); }

int unlockFile(sqlite3_file* f, int level) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xUnlock(me.real, level);
}

int checkReservedLock(sqlite3_file* f, int* out) {
  return file(f).realMethods()->xCheckReservedLock(file(f).real, out);
}

int fileControl(sqlite3_file* f, int op, void* arg) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xFileControl(me.real, op, arg);
}

int sectorSize(sqlite3_file* f) { return file(f).realMethods()->xSectorSize(file(f).real); }

int deviceCharacteristics(sqlite3_file* f) { return file(f).realMethods()->xDeviceCharacteristics(file(f).real); }

int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return file(f).realMethods()->xShmMap(file(f).real, region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
  return file(f).realMethods()->xShmLock(file(f).real, offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { file(f).realMethods()->xShmBarrier(file(f).real); }
int shmUnmap(sqlite3_file* f, int deleteFlag) { return file(f).realMethods()->xShmUnmap(file(f).real, deleteFlag); }

int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  GatheringFile& me = file(f);
  if (const int rc = me.writeOut(); rc != SQLITE_OK) return rc;
  return me.realMethods()->xFetch(me.real, offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return file(f).realMethods()->xUnfetch(file(f).real, offset, page);
}

// One method table per version, so SQLite sees exactly what the file underneath offers (it
// decides on shared memory and memory mapping by the version).
constexpr sqlite3_io_methods methodsOfVersion(int version) {
  return {version,       &closeFile,   &readFile,   &writeFile,  &truncateFile,
          &syncFile,     &fileSize,    &lockFile,   &unlockFile, &checkReservedLock,
          &fileControl,  &sectorSize,  &deviceCharacteristics,
          version >= 2 ? &shmMap : nullptr,   version >= 2 ? &shmLock : nullptr,
          version >= 2 ? &shmBarrier : nullptr, version >= 2 ? &shmUnmap : nullptr,
          version >= 3 ? &fetch : nullptr,    version >= 3 ? &unfetch : nullptr};
}
constexpr sqlite3_io_methods kMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* out, int flags, int* outFlags) {
  out->pMethods = nullptr;  // SQLite closes only a file whose open gave it methods
  sqlite3_vfs* under = below();
  auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(under->szOsFile));
  if (!real) return SQLITE_NOMEM;
  std::memset(real, 0, static_cast<size_t>(under->szOsFile));
  const int rc = under->xOpen(under, name, real, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (real->pMethods) real->pMethods->xClose(real);
    sqlite3_free(real);
    return rc;
  }
  auto* me = new (out) GatheringFile;
  me->real = real;
  me->isLog = (flags & SQLITE_OPEN_WAL) != 0;
  // A log that cannot be measured is never held back: every write counts as a rewrite.
  if (me->isLog && real->pMethods->xFileSize(real, &me->end) != SQLITE_OK) me->end = INT64_MAX;
  const int version = real->pMethods->iVersion < 1 ? 1 : real->pMethods->iVersion > 3 ? 3 : real->pMethods->iVersion;
  me->base.pMethods = &kMethods[version - 1];
  return SQLITE_OK;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) { return below()->xDelete(below(), name, syncDir); }
int access(sqlite3_vfs*, const char* name, int flags, int* out) { return below()->xAccess(below(), name, flags, out); }
int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return below()->xFullPathname(below(), name, size, out);
}
void* dlOpen(sqlite3_vfs*, const char* name) { return below()->xDlOpen(below(), name); }
void dlError(sqlite3_vfs*, int size, char* out) { below()->xDlError(below(), size, out); }
void (*dlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return below()->xDlSym(below(), handle, symbol); }
void dlClose(sqlite3_vfs*, void* handle) { below()->xDlClose(below(), handle); }
int randomness(sqlite3_vfs*, int size, char* out) { return below()->xRandomness(below(), size, out); }
int sleepFor(sqlite3_vfs*, int microseconds) { return below()->xSleep(below(), microseconds); }
int currentTime(sqlite3_vfs*, double* out) { return below()->xCurrentTime(below(), out); }
int lastError(sqlite3_vfs*, int size, char* out) {
  return below()->xGetLastError ? below()->xGetLastError(below(), size, out) : 0;
}
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  sqlite3_vfs* under = below();
  if (under->iVersion >= 2 && under->xCurrentTimeInt64) return under->xCurrentTimeInt64(under, out);
  double days = 0;
  const int rc = under->xCurrentTime(under, &days);
  *out = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

sqlite3_vfs* registered() {
  static sqlite3_vfs* const vfs = [] {
    static sqlite3_vfs gathering{};
    gathering.iVersion = 2;
    gathering.szOsFile = static_cast<int>(sizeof(GatheringFile));
    gathering.mxPathname = sqlite3_vfs_find(nullptr)->mxPathname;  // not yet ours to be
    gathering.zName = "g51-log-gathering";
    gathering.xOpen = &openFile;
    gathering.xDelete = &deleteFile;
    gathering.xAccess = &access;
    gathering.xFullPathname = &fullPathname;
    gathering.xDlOpen = &dlOpen;
    gathering.xDlError = &dlError;
    gathering.xDlSym = &dlSym;
    gathering.xDlClose = &dlClose;
    gathering.xRandomness = &randomness;
    gathering.xSleep = &sleepFor;
    gathering.xCurrentTime = &currentTime;
    gathering.xGetLastError = &lastError;
    gathering.xCurrentTimeInt64 = &currentTimeInt64;
    sqlite3_vfs_register(&gathering, /*makeDflt=*/0);
    return &gathering;
  }();
  return vfs;
}

}  // namespace

const char* LogWriteGathering::vfsName() { return registered()->zName; }

}  // namespace g51
