#include "platform/prefs/PrefLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreError.h"

namespace g51 {

PrefLock::PrefLock(const std::string& storePath) {
  const std::string path = lockPathFor(storePath);
  // Read-only is enough to lock, so a lock file another user made still serves.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0)
    throw PrefStoreError("preference store: cannot create the lock file '" + path + "': " + std::strerror(errno));
  // flock, not fcntl locks: those belong to the process and vanish when any descriptor of the
  // file is closed, and a second open in the same process would not see them.
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK)
      throw PrefStoreError("preference store '" + storePath + "' is in use: another copy of the game is running");
    throw PrefStoreError("preference store: cannot lock '" + path + "': " + std::strerror(err));
  }
}

PrefLock::~PrefLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace g51
