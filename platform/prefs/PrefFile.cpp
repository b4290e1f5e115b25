#include "platform/prefs/PrefFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreError.h"

namespace g51 {
namespace {

std::string reason(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
  throw PrefStoreError("preference store: " + what + " '" + path + "': " + reason(err));
}

std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// mkdir -p. Only directories we create get 0700: the player's progress is nobody else's business,
// but an existing directory's mode is the user's choice.
void makeDirectories(const std::string& dir) {
  struct stat st{};
  if (stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) fail("not a directory", dir, ENOTDIR);
    return;
  }
  if (errno != ENOENT) fail("cannot reach directory", dir, errno);
  const std::string parent = parentOf(dir);
  if (parent != dir) makeDirectories(parent);
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) fail("cannot create directory", dir, errno);
  chmod(dir.c_str(), 0700);  // the umask must not loosen or lock out a directory we just made
}

std::string utcStamp() {
  // Wall-clock time only names the damaged copy so a person can tell when it happened.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// A log already moved aside whose database never followed (the process died between the two
/// renames): "<name>.damaged-<stamp>-wal" without "<name>.damaged-<stamp>". Its name is the one
/// the database must take, so the two stay together.
std::string orphanedLogTarget(const std::string& path) {
  const std::string dir = parentOf(path);
  const size_t slash = path.find_last_of('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".damaged-";
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, "-wal") != 0) continue;
      const std::string target = (slash == std::string::npos ? "" : dir + "/") + name.substr(0, name.size() - 4);
      if (!exists(target)) found = target;
    }
    closedir(d);
  }
  return found;
}

}  // namespace

PrefFile::PrefFile(std::string path) : path_(std::move(path)) {}

void PrefFile::prepareDirectory() const {
  if (path_.empty()) throw PrefStoreError("preference store: empty file path");
  const std::string dir = parentOf(path_);
  makeDirectories(dir);
  if (access(dir.c_str(), W_OK | X_OK) != 0) fail("cannot write to directory", dir, errno);
}

void PrefFile::prepare() const {
  prepareDirectory();
  struct stat st{};
  if (stat(path_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) fail("not a regular file", path_, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (access(path_.c_str(), R_OK | W_OK) != 0) fail("cannot read and write", path_, errno);
    return;
  }
  if (errno != ENOENT) fail("cannot reach", path_, errno);
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return;
    fail("cannot create", path_, errno);
  }
  // SQLite gives its -wal file the mode of the database file, so this one chmod covers both.
  fchmod(fd, 0600);
  ::close(fd);
}

std::string PrefFile::moveAside() const {
  std::string target = orphanedLogTarget(path_);
  const bool rejoining = !target.empty() && !exists(path_ + "-wal");
  if (!rejoining) {
    const std::string base = path_ + ".damaged-" + utcStamp();
    target = base;
    for (int n = 2; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n)
      target = base + "-" + std::to_string(n);
  }
  // The log only makes sense next to its database, so it follows under the matching name. It
  // moves first: a log left behind beside the fresh, empty file would be deleted by SQLite if we
  // died between the two renames. An empty one holds nothing (SQLite creates it on the first
  // look at a file whose header asks for a log) and is simply removed.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path_ + suffix;
    struct stat st{};
    if (lstat(from.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_size == 0) {
      unlink(from.c_str());
      continue;
    }
    if (std::rename(from.c_str(), (target + suffix).c_str()) != 0) fail("cannot move damaged file", from, errno);
  }
  if (std::rename(path_.c_str(), target.c_str()) != 0) fail("cannot move damaged file", path_, errno);
  return target;
}

std::string PrefFile::moveLogAside() const {
  const std::string base = path_ + ".foreign-log-" + utcStamp();
  std::string target = base;
  for (int n = 2; exists(target); ++n) target = base + "-" + std::to_string(n);
  const std::string from = path_ + "-wal";
  if (std::rename(from.c_str(), target.c_str()) != 0) fail("cannot move the foreign log", from, errno);
  return target;
}

}  // namespace g51
