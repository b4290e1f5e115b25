#pragma once
// The store's place on disk. Everything here is plain POSIX file handling; nothing knows SQL.
#include <string>

namespace g51 {

class PrefFile {
 public:
  explicit PrefFile(std::string path);

  /// Makes sure the store can live at the path: creates missing parent directories (mode 0700),
  /// requires the directory to be writable (the write-ahead log is created beside the file), and
  /// creates the file with mode 0600 when it is missing; an existing file must be a readable and
  /// writable regular file. Throws PrefStoreError naming the path and the reason.
  void prepare() const;
  /// The directory part of prepare() alone: what the lock file beside the store needs.
  void prepareDirectory() const;

  /// Renames the file, and its "-wal" and "-shm" companions when present, to
  /// "<path>.damaged-<UTC YYYYMMDDTHHMMSSZ>" (with "-2", "-3", ... added when that name is taken,
  /// so an earlier damaged copy is never overwritten); an empty companion is removed instead.
  /// Returns the new name of the main file.
  /// Throws PrefStoreError when the file cannot be renamed.
  std::string moveAside() const;

  /// Renames the "-wal" beside the file to "<path>.foreign-log-<UTC stamp>" (with "-2", ...
  /// when taken), so it is kept but never replayed into this file. Returns the new name.
  /// Throws PrefStoreError when it cannot be renamed.
  std::string moveLogAside() const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace g51
