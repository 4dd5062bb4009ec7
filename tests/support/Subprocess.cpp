/*
 * Starts the child processes tests need, in two ways. runProcess spawns with its standard streams
 * on files in a scratch directory and polls until exit or timeout, then returns what was captured.
 * startProcess forks and execs on descriptors the caller gives, and the caller does the waiting.
 * Both turn string lists into exec arrays with cStrings, and exitStatusOf maps a wait status to
 * one number.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/TempDir.h"

// POSIX names this variable but no standard header declares it everywhere, so it is declared here.
extern char** environ;

namespace vm::test {

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// The pointers live only as long as `strings` does, and only while it is left unchanged, which is
// why callers copy into a local first.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  // The exec and spawn calls find the end of each array by this null pointer.
  out.push_back(nullptr);
  return out;
}

// For example, exit(3) gives 3, and SIGKILL (9) gives 137. Any other status gives -1.
int exitStatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

int startProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, int in, int out, int err) {
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls until the exec.
  std::vector<std::string> args = argv;
  // Copies are made because argv and env are const, while cStrings needs strings it can point
  // into.
  std::vector<std::string> envCopy = env;
  std::vector<char*> cArgs = cStrings(args);
  std::vector<char*> cEnv = cStrings(envCopy);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork: " + std::string(std::strerror(errno)));
  if (pid == 0) {
    setpgid(0, 0);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    // Numbers that cannot be changed, such as SIGKILL and SIGSTOP, simply fail here, and the
    // result is ignored.
    for (int s = 1; s < NSIG; ++s) sigaction(s, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{};
    setrlimit(RLIMIT_CORE, &noCore);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // execve does no PATH search, so argv[0] must be a path.
    execve(cArgs[0], cArgs.data(), cEnv.data());
    // 127 when exec fails. _exit skips the atexit handlers and the stdio buffers copied from the
    // parent.
    _exit(127);
  }
  return pid;
}

ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view stdinBytes,
                         const std::vector<std::string>& env, std::chrono::milliseconds timeout,
                         const std::filesystem::path& cwd) {
  // The directory and its three files go when the function returns, after the output has been
  // read.
  TempDir io("vellmarch-io-");
  const std::string inPath = (io.path() / "stdin").string();
  const std::string outPath = (io.path() / "stdout").string();
  const std::string errPath = (io.path() / "stderr").string();
  // Standard input is a file, so the child reads these bytes and then end of file.
  writeFile(inPath, stdinBytes);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in order, so the three files are opened before the directory changes.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

  std::vector<std::string> args = argv;
  std::vector<std::string> envCopy = env;
  std::vector<char*> cArgs = cStrings(args);
  std::vector<char*> cEnv = cStrings(envCopy);
  pid_t pid = 0;
  // A bare name is looked up in PATH; anything with a slash is run as given.
  const bool search = argv.at(0).find('/') == std::string::npos;
  int rc = search ? posix_spawnp(&pid, cArgs[0], &actions, nullptr, cArgs.data(), cEnv.data())
                  : posix_spawn(&pid, cArgs[0], &actions, nullptr, cArgs.data(), cEnv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));

  ProcessResult result;
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    // An interrupted wait is simply tried again; any other error throws.
    if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed: " + std::string(std::strerror(errno)));
    if (std::chrono::steady_clock::now() >= deadline) {
      // The killed child is reaped here, so the exit status becomes 137 alongside timedOut.
      kill(pid, SIGKILL);
      while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
      }
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.exitStatus = exitStatusOf(wstatus);
  // The files are read only after the child has been reaped, so they hold all it wrote.
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace vm::test
