#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/FileSteps.h"

namespace vm::platform {

// flock() on the directory itself: the lock belongs to the open directory,
// so it goes when the descriptor closes, at the latest when the process
// ends, and no lock file is left to clean up.
DirectoryLock DirectoryLock::tryLock(const std::filesystem::path& dir) {
  DirectoryLock lock;
  int fd = -1;
  if (!mayTake(FileStep::Lock, dir) || (fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
    lock.state_ = State::Failed;
    lock.error_ = failureOf(errno);
    return lock;
  }
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    lock.state_ = errno == EWOULDBLOCK ? State::Busy : State::Failed;
    lock.error_ = failureOf(errno);
    ::close(fd);
    return lock;
  }
  lock.state_ = State::Held;
  lock.handle_ = fd;
  return lock;
}

void DirectoryLock::release() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  if (state_ == State::Held) state_ = State::Unlocked;
}

}  // namespace vm::platform
