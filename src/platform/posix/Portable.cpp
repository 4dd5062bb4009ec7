/*
 * Chooses at compile time how a non-blocking, close-on-exec pipe is made and how a descriptor is
 * flushed to storage.
 */
#include "platform/posix/Portable.h"

#include <fcntl.h>
#include <unistd.h>

namespace vm::platform::posix {

int nonBlockingPipe(int fds[2]) {
#ifdef VELLMARCH_HAVE_PIPE2
  return ::pipe2(fds, O_NONBLOCK | O_CLOEXEC);
#else
  if (::pipe(fds) != 0) return -1;
  for (int i = 0; i < 2; ++i) {
    const int status = ::fcntl(fds[i], F_GETFL);
    // A failed fcntl closes both ends, so the caller gets -1 with no descriptors to clean up.
    if (status < 0 || ::fcntl(fds[i], F_SETFL, status | O_NONBLOCK) != 0 || ::fcntl(fds[i], F_SETFD, FD_CLOEXEC) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return -1;
    }
  }
  return 0;
#endif
}

int flushToStorage(int fd) {
#ifdef F_FULLFSYNC
  // When F_FULLFSYNC fails, plain fsync is tried, and its errno is what the caller sees.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
  return ::fsync(fd);
}

}  // namespace vm::platform::posix
