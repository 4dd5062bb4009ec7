// The POSIX layer's calls that stand in for those some systems lack
// (platform/posix/Portable): each build checks the one it has, pipe2 or
// pipe and fcntl (the clang and libc++ build of scripts/test-clang.sh
// builds the latter, as on macOS).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/Portable.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using platform::posix::flushToStorage;
using platform::posix::nonBlockingPipe;

TEST(NonBlockingPipe, BothEndsNeverBlockAndCloseOnExec) {
  int fds[2];
  ASSERT_EQ(nonBlockingPipe(fds), 0);
  for (int fd : fds) {
    EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "end " << fd;
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "end " << fd;
  }
  char byte = 0;
  errno = 0;
  EXPECT_EQ(read(fds[0], &byte, 1), -1) << "an empty pipe must not block";
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  ASSERT_EQ(read(fds[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  close(fds[0]);
  close(fds[1]);
}

TEST(FlushToStorage, FlushesFilesAndDirectoriesAndReportsWhatCannotBe) {
  TempDir dir("vellmarch-flush-");
  const std::string path = (dir.path() / "file").string();
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, "saved", 5), 5);
  EXPECT_EQ(flushToStorage(file), 0);
  close(file);
  const int directory = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  EXPECT_EQ(flushToStorage(directory), 0);
  close(directory);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  errno = 0;
  EXPECT_EQ(flushToStorage(fds[0]), -1) << "a pipe holds nothing to flush";
  EXPECT_EQ(errno, EINVAL);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace vm::test
