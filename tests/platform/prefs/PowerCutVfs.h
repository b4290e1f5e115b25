#pragma once
// An SQLite file system for power-cut tests. It passes everything through to the real one and
// also keeps, for every file it opened, the bytes the disk is sure to hold: the file as it was
// at its last fsync. Writes and truncations since then are pending, in the order made. A power
// cut is then a choice of how many pending operations (across all files, in order) reached the
// disk before the power went, the last of them possibly torn in half; imageAfterCut() gives the
// file as it would be found after rebooting.
//
// While it lives it is SQLite's default file system, so a PrefStore opened meanwhile uses it;
// only files under the directory it is given are watched.
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/LogWriteGathering.h"

namespace g51::test {

class PowerCutVfs {
 public:
  explicit PowerCutVfs(std::string watchedDirectory) : watched_(std::move(watchedDirectory) + "/") {
    // The store's own file system goes on the list first, behind the platform's: registered
    // later, behind this one, it would become the default when this one leaves (SQLite makes
    // the next on the list the default) and find itself underneath itself.
    LogWriteGathering::vfsName();
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no default SQLite file system");
    vfs_ = *real_;
    vfs_.zName = "power-cut";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &PowerCutVfs::open;
    vfs_.xDelete = &PowerCutVfs::remove;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the test VFS");
  }
  ~PowerCutVfs() { sqlite3_vfs_unregister(&vfs_); }
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  /// Operations not yet made durable by an fsync of their file, over all files.
  size_t pendingCount() const { return pending_.size(); }
  /// fsyncs of `path` so far.
  int syncCount(const std::string& path) const {
    auto it = syncs_.find(path);
    return it == syncs_.end() ? 0 : it->second;
  }

  /// The bytes of `path` after a power cut in which the first `reached` pending operations got
  /// to the disk, the last of them only half when `tornLast`. Empty when the file never was.
  std::optional<std::string> imageAfterCut(const std::string& path, size_t reached, bool tornLast) const {
    auto it = durable_.find(path);
    if (it == durable_.end()) return std::nullopt;
    std::string bytes = it->second;
    for (size_t i = 0; i < reached && i < pending_.size(); ++i) {
      const Operation& op = pending_[i];
      if (op.path != path) continue;
      const bool torn = tornLast && i + 1 == reached;
      apply(bytes, op, torn);
    }
    return bytes;
  }

 private:
  struct Operation {
    std::string path;
    bool truncate = false;
    sqlite3_int64 offset = 0;  ///< where a write starts, or the length a truncation leaves
    std::string data;
  };
  // Our file object: SQLite's header, then the real file object right behind it.
  struct File {
    sqlite3_file base;
    PowerCutVfs* owner;
    const sqlite3_io_methods* realMethods;
    std::string* path;  ///< null for files SQLite opened without a name
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static void apply(std::string& bytes, const Operation& op, bool torn) {
    if (op.truncate) {
      if (!torn) bytes.resize(static_cast<size_t>(op.offset));
      return;
    }
    const size_t length = torn ? op.data.size() / 2 : op.data.size();
    const size_t end = static_cast<size_t>(op.offset) + length;
    if (bytes.size() < end) bytes.resize(end, '\0');
    std::memcpy(bytes.data() + op.offset, op.data.data(), length);
  }

  void sync(const std::string& path) {
    ++syncs_[path];
    std::string& bytes = durable_[path];
    std::vector<Operation> still;
    for (const Operation& op : pending_) {
      if (op.path == path) apply(bytes, op, false);
      else still.push_back(op);
    }
    pending_.swap(still);
  }

  static PowerCutVfs& self(sqlite3_vfs* vfs) { return *static_cast<PowerCutVfs*>(vfs->pAppData); }
  static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* out, int flags, int* outFlags) {
    PowerCutVfs& me = self(vfs);
    File& f = file(out);
    f.owner = &me;
    f.path = nullptr;
    f.base.pMethods = nullptr;
    const int rc = me.real_->xOpen(me.real_, name, f.real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    f.realMethods = f.real()->pMethods;
    if (name && std::string(name).rfind(me.watched_, 0) == 0) {
      f.path = new std::string(name);
      // A file already there when first opened counts as on the disk as it is.
      if (!me.durable_.count(*f.path)) {
        std::ifstream in(*f.path, std::ios::binary);
        me.durable_[*f.path] = std::string(std::istreambuf_iterator<char>(in), {});
      }
    }
    f.base.pMethods = &kMethods;
    return SQLITE_OK;
  }

  static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs& me = self(vfs);
    me.durable_.erase(name);
    std::vector<Operation> still;
    for (const Operation& op : me.pending_)
      if (op.path != name) still.push_back(op);
    me.pending_.swap(still);
    return me.real_->xDelete(me.real_, name, syncDir);
  }

  static int close(sqlite3_file* f) {
    File& me = file(f);
    const int rc = me.realMethods->xClose(me.real());
    delete me.path;
    me.path = nullptr;
    return rc;
  }
  static int read(sqlite3_file* f, void* to, int amount, sqlite3_int64 offset) {
    return file(f).realMethods->xRead(file(f).real(), to, amount, offset);
  }
  static int write(sqlite3_file* f, const void* from, int amount, sqlite3_int64 offset) {
    File& me = file(f);
    const int rc = me.realMethods->xWrite(me.real(), from, amount, offset);
    if (rc == SQLITE_OK && me.path)
      me.owner->pending_.push_back({*me.path, false, offset, std::string(static_cast<const char*>(from), static_cast<size_t>(amount))});
    return rc;
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    File& me = file(f);
    const int rc = me.realMethods->xTruncate(me.real(), size);
    if (rc == SQLITE_OK && me.path) me.owner->pending_.push_back({*me.path, true, size, {}});
    return rc;
  }
  static int syncFile(sqlite3_file* f, int flags) {
    File& me = file(f);
    const int rc = me.realMethods->xSync(me.real(), flags);
    if (rc == SQLITE_OK && me.path) me.owner->sync(*me.path);
    return rc;
  }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return file(f).realMethods->xFileSize(file(f).real(), size); }
  static int lock(sqlite3_file* f, int level) { return file(f).realMethods->xLock(file(f).real(), level); }
  static int unlock(sqlite3_file* f, int level) { return file(f).realMethods->xUnlock(file(f).real(), level); }
  static int checkReservedLock(sqlite3_file* f, int* out) {
    return file(f).realMethods->xCheckReservedLock(file(f).real(), out);
  }
  static int fileControl(sqlite3_file* f, int op, void* arg) {
    return file(f).realMethods->xFileControl(file(f).real(), op, arg);
  }
  static int sectorSize(sqlite3_file* f) { return file(f).realMethods->xSectorSize(file(f).real()); }
  static int deviceCharacteristics(sqlite3_file* f) {
    return file(f).realMethods->xDeviceCharacteristics(file(f).real());
  }

  // Version 1: no shared memory and no memory mapping, which the store's exclusive locking
  // does without; every byte SQLite writes goes through write() above.
  static constexpr sqlite3_io_methods kMethods = {
      1,         &close,      &read,   &write,  &truncate,          &syncFile,    &fileSize,
      &lock,     &unlock,     &checkReservedLock, &fileControl,    &sectorSize, &deviceCharacteristics,
      nullptr,   nullptr,     nullptr, nullptr, nullptr,            nullptr};

  std::string watched_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  std::map<std::string, std::string> durable_;
  std::map<std::string, int> syncs_;
  std::vector<Operation> pending_;
};

}  // namespace g51::test
