/*
 * Thin wrappers over poll, read and write for the game's key and wake-up descriptors, turning
 * return values and errno into status results.
 */
#include "platform/Descriptors.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vm::platform {

Readiness waitReadable(int fd, int wakeFd, int timeoutMs) {
  // poll() passes over a negative descriptor.
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // A negative timeoutMs waits without limit, as poll does; EINTR comes back as Interrupted rather
  // than Failed.
  int r = poll(fds, 2, timeoutMs);
  if (r < 0) return {errno == EINTR ? Readiness::Status::Interrupted : Readiness::Status::Failed};
  if (r == 0) return {Readiness::Status::TimedOut};
  // Any event on fd, hangup and error included, counts as ready, so the next read reports the end;
  // the wake descriptor counts only on POLLIN.
  return {Readiness::Status::Ready, fds[0].revents != 0, (fds[1].revents & POLLIN) != 0};
}

ReadResult readSome(int fd, std::span<char> into) {
  ssize_t n = ::read(fd, into.data(), into.size());
  if (n > 0) return {ReadResult::Status::Read, static_cast<std::size_t>(n)};
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return {ReadResult::Status::Again};
  // End of input and every read error other than EINTR or EAGAIN both come back as Ended.
  return {ReadResult::Status::Ended};
}

std::size_t writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      // A full non-blocking descriptor waits for room with no timeout, then the write is tried
      // again.
      poll(&out, 1, -1);
    } else {
      break;
    }
  }
  // A zero-byte or failed write stops early; the count says how many bytes went out.
  return done;
}

}  // namespace vm::platform
