// Two games on one archive, both on one terminal: the second ends at once
// with its message and leaves the terminal as the first game set it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRunner.h"

namespace vm::test {
namespace {

// The game on the slave side of a pseudo-terminal of 122 x 61, the test on
// the master side.
class PtyLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slaveName = ptsname(master);
    winsize size{61, 122, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    archive.write("tf", "3");
  }
  void TearDown() override {
    for (pid_t pid : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    close(master);
  }

  // Starts the game in a session of its own with the terminal as its
  // standard input, output and error.
  pid_t start() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slaveName.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::vector<std::string> args = {vellmarchBinary(), "--archive", archive.dir().string()};
    std::vector<std::string> env = {"TERM=xterm-256color", "LC_ALL=C", "PATH=/usr/bin:/bin"};
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    EXPECT_EQ(rc, 0) << std::strerror(rc);
    if (rc == 0) running.push_back(pid);
    return pid;
  }

  // What the terminal received until it has been quiet for `quiet`.
  std::string readUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) const {
    std::string out;
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, static_cast<int>(quiet.count())) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

  // The exit status of `pid`, or -1 when it is still running after five
  // seconds.
  int waitFor(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  termios settings() const {
    termios t{};
    int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    EXPECT_EQ(tcgetattr(slave, &t), 0);
    close(slave);
    return t;
  }

  TempArchive archive;
  int master = -1;
  std::string slaveName;
  std::vector<pid_t> running;
};

TEST_F(PtyLockTest, ASecondGameLeavesTheFirstGamesTerminalUntouched) {
  const termios found = settings();
  pid_t first = start();
  std::string firstScreen = readUntilQuiet();
  ASSERT_NE(firstScreen.find("\x1b[?1049h"), std::string::npos) << "the first game took the screen";
  const termios playing = settings();
  ASSERT_NE(playing.c_lflag & ICANON, found.c_lflag & ICANON) << "the first game's raw keys";

  pid_t second = start();
  EXPECT_EQ(waitFor(second), 2);
  const std::string said = readUntilQuiet();
  const std::string line = "vellmarch: the archive " + archive.dir().string() + " is in use by another game";
  EXPECT_EQ(said.substr(0, said.find_first_of("\r\n")), line);
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no screen, no mode change";

  const termios after = settings();
  EXPECT_EQ(after.c_iflag, playing.c_iflag);
  EXPECT_EQ(after.c_oflag, playing.c_oflag);
  EXPECT_EQ(after.c_cflag, playing.c_cflag);
  EXPECT_EQ(after.c_lflag, playing.c_lflag);
  EXPECT_EQ(std::memcmp(after.c_cc, playing.c_cc, sizeof after.c_cc), 0);
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first game plays on";
}

}  // namespace
}  // namespace vm::test
