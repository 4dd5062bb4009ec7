// A huge answer line costs the game no memory: it keeps the start of the
// line and reads the rest only to drop it. Measured as the peak resident
// memory of the real game, against the same game given a short answer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "support/GameRunner.h"
#include "support/Subprocess.h"

namespace vm::test {
namespace {

// The reset dialogue's question answered with `answerBytes` bytes of "x"
// and a line end, then the end of input; the game's peak resident memory
// in kilobytes.
long peakKilobytesWithAnswerOf(size_t answerBytes) {
  TempArchive archive;
  archive.write("tf", "3");
  int input[2];
  if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const std::filesystem::path errPath = archive.root() / "stderr";
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int pid = startProcess({kVellmarchBinary, "--archive", archive.dir().string()},
                               gameEnvironment(archive.root(), {}), input[0], devNull, err);
  close(input[0]);
  close(devNull);
  close(err);

  // Written as it is read, so the test holds no more of it than the game should.
  std::thread writer([fd = input[1], answerBytes] {
    const std::string chunk(1 << 16, 'x');
    bool open = write(fd, "z", 1) == 1;
    for (size_t left = answerBytes; open && left > 0;) {
      const size_t n = std::min(left, chunk.size());
      open = write(fd, chunk.data(), n) == static_cast<ssize_t>(n);
      left -= n;
    }
    if (open) open = write(fd, "\n", 1) == 1;
    close(fd);
  });
  int status = 0;
  rusage usage{};
  const pid_t done = wait4(pid, &status, 0, &usage);
  writer.join();
  EXPECT_EQ(done, pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(readFile(errPath), "");
  return usage.ru_maxrss;
}

TEST(HugeAnswer, CostsTheGameNoMemory) {
  // The writer stops at an error instead of this process ending on a
  // broken pipe, should the game end early.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  const long shortAnswer = peakKilobytesWithAnswerOf(1);
  const long hugeAnswer = peakKilobytesWithAnswerOf(size_t{100} << 20);
  sigaction(SIGPIPE, &previous, nullptr);
  // A hundred megabytes kept would show as at least that much more.
  EXPECT_LT(hugeAnswer - shortAnswer, 16 * 1024) << shortAnswer << " kB against " << hugeAnswer << " kB";
}

}  // namespace
}  // namespace vm::test
