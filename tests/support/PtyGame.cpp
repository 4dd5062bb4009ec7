/*
 * Runs the game, or a shell, on a pseudo-terminal pair this object opens. The test keeps the
 * master end, reading what the program writes from it and typing into it, and holds the slave end
 * open; the child gets the slave's path as standard input, output and error. The constructor opens
 * the pair, sizes the window, records the modes, builds the environment and then spawns. All
 * output gathers in output_ through readAvailable, which the read and wait calls drive. pid_ turns
 * -1 once the game is reaped, so later kills and the destructor leave that process id alone.
 */
#include "support/PtyGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/GameRunner.h"
#include "support/Subprocess.h"

namespace vm::test {

namespace {

// Throws with errno's text, so it must follow the failing call directly, before anything else can
// change errno.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

PtyGame::PtyGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
                 int cols, int rows)
    : PtyGame({kVellmarchBinary}, args, env, cols, rows) {}

PtyGame::PtyGame(Shell, const std::vector<std::pair<std::string, std::string>>& env, int cols, int rows)
    : PtyGame({"bash", "--norc", "--noprofile", "-i"}, {}, env, cols, rows) {}

PtyGame::PtyGame(std::vector<std::string> program, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env, int cols, int rows)
    : home_("vellmarch-home-"), program_(std::move(program)) {
  // O_NOCTTY keeps the test process from taking this terminal as its own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  check(master_ >= 0, "posix_openpt");
  // grantpt and unlockpt must both succeed before the slave can be opened; ptsname then gives the
  // path the child opens again.
  check(grantpt(master_) == 0 && unlockpt(master_) == 0, "grantpt");
  slavePath_ = ptsname(master_);
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  check(slave_ >= 0, "open the terminal");
  // The size is set before the game starts, so its first look already sees cols x rows.
  resize(cols, rows);
  // Taken before any child runs, as the baseline that sameModes compares against after the game
  // has ended.
  modesAtStart_ = modes();

  env_ = gameEnvironment(home_.path(), env);
  // Unless the caller's own env has a TERM entry, every TERM= entry is dropped. A game started
  // with env {} therefore has no TERM at all.
  if (std::none_of(env.begin(), env.end(), [](const auto& e) { return e.first == "TERM"; }))
    std::erase_if(env_, [](const std::string& e) { return e.starts_with("TERM="); });
  pid_ = start(args);
}

pid_t PtyGame::start(const std::vector<std::string>& args) const {
  // The program comes first, then the arguments: {binary, args...} for the game, and the bash
  // command with no arguments for Shell.
  std::vector<std::string> argv = program_;
  argv.insert(argv.end(), args.begin(), args.end());
  // cStrings needs strings it can point into, and this method is const, so both lists are copied.
  std::vector<std::string> childEnv = env_;

  // A new session whose first terminal opened, without O_NOCTTY, becomes
  // its controlling terminal: resizes and Ctrl-C reach the game as they do
  // a player's.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 0 is opened from the path, then copied to 1 and 2, so all three share one open file
  // on the slave.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slavePath_.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  // The child keeps neither of the test's own descriptors on the terminal.
  posix_spawn_file_actions_addclose(&actions, master_);
  posix_spawn_file_actions_addclose(&actions, slave_);
  std::vector<char*> cArgs = cStrings(argv);
  std::vector<char*> cEnv = cStrings(childEnv);
  pid_t pid = -1;
  // The p variant searches PATH, which lets a bare "bash" be found. rc carries the error number
  // itself; errno is not used.
  const int rc = posix_spawnp(&pid, cArgs[0], &actions, &attr, cArgs.data(), cEnv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  return pid;
}

// SIGKILL, then a wait retried on EINTR, so the child is reaped before the terminal closes.
PtyGame::~PtyGame() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(slave_);
  close(master_);
}

// Waits up to timeoutMs for the first bytes only. After each read the timeout drops to 0, so it
// drains what is pending and returns as soon as nothing more is there. A read of 0 or less also
// ends it.
void PtyGame::readAvailable(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  char buf[4096];
  while (poll(&fd, 1, timeoutMs) > 0) {
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return;
    output_.append(buf, static_cast<size_t>(n));
    timeoutMs = 0;
  }
}

bool PtyGame::readUntil(std::string_view text, std::chrono::milliseconds timeout, std::size_t from) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The offset is clamped to what has been read so far, so a `from` past the end searches from the
  // end.
  while (output_.find(text, std::min(from, output_.size())) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Each round polls for up to 20 ms, so the answer can come that much after the deadline.
    readAvailable(20);
  }
  return true;
}

std::string PtyGame::readFor(std::chrono::milliseconds time) {
  // Only bytes that arrive during this call are returned; they are still added to output_ as well.
  const size_t from = output_.size();
  const auto deadline = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < deadline) readAvailable(10);
  return output_.substr(from);
}

void PtyGame::type(std::string_view bytes) const {
  // A short write counts as a failure and throws, just like an error.
  check(write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write to the terminal");
}

std::optional<int> PtyGame::waitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // The terminal is drained on every round, so a game that writes a lot is not held up by a full
    // buffer while the test waits for it to exit.
    readAvailable(0);
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Once the game has ended, up to 50 ms more is spent on output still in the terminal.
  readAvailable(50);
  // For example, a game ended by SIGKILL (9) gives 137.
  return exitStatusOf(status);
}

std::optional<int> PtyGame::wait(std::chrono::milliseconds timeout) {
  std::optional<int> status = waitFor(pid_, timeout);
  // On a timeout pid_ is kept, so the destructor still kills and reaps the game.
  if (status) pid_ = -1;
  return status;
}

std::optional<int> PtyGame::runAnother(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
  const pid_t other = start(args);
  std::optional<int> status = waitFor(other, timeout);
  if (!status) {
    // This process id is not held in pid_, so it is killed and reaped here or nowhere.
    kill(other, SIGKILL);
    while (waitpid(other, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return status;
}

void PtyGame::resize(int cols, int rows) const {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  // Set on the slave, which works before any child exists, as it must in the constructor.
  check(ioctl(slave_, TIOCSWINSZ, &ws) == 0, "TIOCSWINSZ");
}

void PtyGame::signal(int sig) const {
  // Sends nothing once the game has been reaped, so a process id that has since been reused is
  // never hit.
  if (pid_ > 0) kill(pid_, sig);
}

bool PtyGame::running() {
  if (pid_ <= 0) return false;
  // 0 means the game still runs. A reaped exit, whose status is dropped, and an error both count
  // as not running.
  if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

termios PtyGame::modes() const {
  termios t{};
  // Read from the slave the test holds, so it works after the game has ended too.
  check(tcgetattr(slave_, &t) == 0, "tcgetattr");
  return t;
}

bool sameModes(const termios& a, const termios& b) {
  // Only the four flag words and the control characters are compared; line speeds are not.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace vm::test
