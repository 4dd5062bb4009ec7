// Waits, reads and writes on descriptors through the platform layer, the
// same cases on POSIX and on Windows (pipes of the C runtime there).

#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <csignal>
#endif

#include <functional>
#include <string>
#include <thread>

#include "platform/Descriptors.h"
#ifndef _WIN32
#include "platform/posix/Portable.h"
#endif

namespace vm::test {
namespace {

using platform::Readiness;
using platform::ReadResult;

#ifdef _WIN32
// The C runtime pipe has a 4096-byte buffer and binary mode, so bytes like "\r\n" pass through
// unchanged. _write takes an unsigned length, hence the narrowing.
int makePipe(int fds[2]) { return _pipe(fds, 4096, _O_BINARY); }
int closeFd(int fd) { return _close(fd); }
long writeFd(int fd, const std::string& bytes) { return _write(fd, bytes.data(), unsigned(bytes.size())); }
#else
// Non-blocking, as the game's own pipes are: made as the game makes them.
int makePipe(int fds[2]) { return platform::posix::nonBlockingPipe(fds); }
int closeFd(int fd) { return ::close(fd); }
long writeFd(int fd, const std::string& bytes) { return ::write(fd, bytes.data(), bytes.size()); }
#endif

// Both ends of a pipe, closed with the fixture.
struct Pipe {
  // Both ends stay -1 if the pipe cannot be made, and tests assert on that before using them.
  Pipe() {
    int fds[2];
    if (makePipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    // Going through closeWrite means a write end a test has already closed is not closed twice.
    closeWrite();
    if (read >= 0) closeFd(read);
  }
  // A failed ASSERT in this void helper ends only put, not the calling test, so a short write
  // shows as a failure while the test runs on.
  void put(const std::string& bytes) { ASSERT_EQ(writeFd(write, bytes), long(bytes.size())); }
  void closeWrite() {
    if (write >= 0) closeFd(write);
    write = -1;
  }
  int read = -1;
  int write = -1;
};

// One table row holds what to do to the two pipes before the wait, then the status and the pair of
// readiness flags the wait must report.
struct WaitCase {
  const char* what;
  std::function<void(Pipe& input, Pipe& wake)> before;
  Readiness::Status status;
  bool input;
  bool wake;
};

TEST(PlatformDescriptorsTest, AWaitReportsWhichDescriptorIsReadable) {
  const WaitCase cases[] = {
      {"nothing within the time", [](Pipe&, Pipe&) {}, Readiness::Status::TimedOut, false, false},
      {"bytes to read", [](Pipe& in, Pipe&) { in.put("k"); }, Readiness::Status::Ready, true, false},
      {"input ended", [](Pipe& in, Pipe&) { in.closeWrite(); }, Readiness::Status::Ready, true, false},
      {"a wake-up", [](Pipe&, Pipe& wake) { wake.put("!"); }, Readiness::Status::Ready, false, true},
      {"both",
       [](Pipe& in, Pipe& wake) {
         in.put("k");
         wake.put("!");
       },
       Readiness::Status::Ready, true, true},
  };
  for (const WaitCase& c : cases) {
    // Fresh pipes for each case, so bytes or a closed end left by one case never reach the next.
    Pipe input, wake;
    ASSERT_GE(input.read, 0);
    ASSERT_GE(wake.read, 0);
    c.before(input, wake);
    const Readiness r = platform::waitReadable(input.read, wake.read, 20);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.input, c.input) << c.what;
    EXPECT_EQ(r.wake, c.wake) << c.what;
  }
}

// Passing -1 for either descriptor leaves it out of the wait, so only the other descriptor can be
// reported ready.
TEST(PlatformDescriptorsTest, ANegativeDescriptorIsNotWatched) {
  Pipe wake;
  wake.put("!");
  Readiness r = platform::waitReadable(-1, wake.read, 20);
  EXPECT_EQ(r.status, Readiness::Status::Ready);
  EXPECT_FALSE(r.input);
  EXPECT_TRUE(r.wake);
  Pipe input;
  input.put("k");
  r = platform::waitReadable(input.read, -1, 20);
  EXPECT_EQ(r.status, Readiness::Status::Ready);
  EXPECT_TRUE(r.input);
  EXPECT_FALSE(r.wake);
}

// With buf four bytes long, the first read of "abcdef" takes "abcd" and the second "ef". Once the
// write end is closed, the read reports Ended, as it also does for -1.
TEST(PlatformDescriptorsTest, AReadTellsBytesFromNothingYetFromTheEnd) {
  Pipe p;
  char buf[4];
#ifndef _WIN32
  // A Windows pipe has no non-blocking reads: the game waits before it reads.
  EXPECT_EQ(platform::readSome(p.read, buf).status, ReadResult::Status::Again);
#endif
  p.put("abcdef");
  ReadResult r = platform::readSome(p.read, buf);
  EXPECT_EQ(r.status, ReadResult::Status::Read);
  EXPECT_EQ(std::string(buf, r.count), "abcd");  // no more than fits
  r = platform::readSome(p.read, buf);
  EXPECT_EQ(std::string(buf, r.count), "ef");
  p.closeWrite();
  EXPECT_EQ(platform::readSome(p.read, buf).status, ReadResult::Status::Ended);
  EXPECT_EQ(platform::readSome(-1, buf).status, ReadResult::Status::Ended);
}

// 1 << 20 is 1,048,576 bytes, more than the pipe holds, so writeAll only finishes while the reader
// thread drains it. The reader loops until it has every byte or sees Ended.
TEST(PlatformDescriptorsTest, WritingAllWaitsWhileAFullPipeIsEmptied) {
  Pipe p;
  const std::string bytes(1 << 20, 'x');  // far more than a pipe holds
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    while (got.size() < bytes.size()) {
      platform::waitReadable(p.read, -1, 1000);
      ReadResult r = platform::readSome(p.read, buf);
      if (r.status == ReadResult::Status::Ended) break;
      got.append(buf, r.count);
    }
  });
  EXPECT_EQ(platform::writeAll(p.write, bytes), bytes.size());
  reader.join();
  EXPECT_EQ(got, bytes);
}

// With the read end closed, writeAll writes nothing and returns 0.
TEST(PlatformDescriptorsTest, WritingStopsWhenTheReaderHasGone) {
  Pipe p;
  closeFd(p.read);
  p.read = -1;
#ifdef _WIN32
  EXPECT_EQ(platform::writeAll(p.write, "lost"), 0u);
#else
  // SIGPIPE is ignored around the write, since its default action would end the test process; the
  // old handler is put back afterwards.
  auto old = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(platform::writeAll(p.write, "lost"), 0u);
  std::signal(SIGPIPE, old);
#endif
}

}  // namespace
}  // namespace vm::test
