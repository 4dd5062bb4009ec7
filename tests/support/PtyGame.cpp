#include "support/PtyGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "support/GameRunner.h"
#include "support/Subprocess.h"

namespace vm::test {

namespace {

std::vector<char*> cStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

PtyGame::PtyGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
  const std::string slavePath = ptsname(master_);
  std::vector<std::string> argv{vellmarchBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> childEnv = gameEnvironment(home_.path(), env);
  const std::string errPath = (home_.path() / "stderr").string();
  std::vector<char*> cArgs = cStrings(argv);
  std::vector<char*> cEnv = cStrings(childEnv);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The child: a session of its own whose controlling terminal is the
    // slave side.
    setsid();
    const int slave = open(slavePath.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    winsize ws{};
    ws.ws_col = 122;
    ws.ws_row = 61;
    ioctl(slave, TIOCSWINSZ, &ws);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(master_);
    execve(cArgs[0], cArgs.data(), cEnv.data());
    _exit(127);
  }
}

PtyGame::~PtyGame() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
}

void PtyGame::type(std::string_view bytes) const {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot type on the pseudo-terminal");
}

bool PtyGame::readSome(int ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, ms) <= 0) return false;
  char buf[4096];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // the slave side is closed: the game has gone
  output_.append(buf, static_cast<size_t>(n));
  return true;
}

bool PtyGame::waitFor(std::string_view needle, int timeoutMs) {
  const size_t from = output_.size();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(needle, from) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    readSome(static_cast<int>(left.count()));
  }
  return true;
}

std::string PtyGame::readFor(int ms) {
  const size_t from = output_.size();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    readSome(static_cast<int>(left.count()));
  }
  return output_.substr(from);
}

int PtyGame::wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      while (readSome(0)) {
      }
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    if (!readSome(10)) usleep(2000);
  }
}

std::string PtyGame::err() const { return readFile(home_.path() / "stderr"); }

}  // namespace vm::test
