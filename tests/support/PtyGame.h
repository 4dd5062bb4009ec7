#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace vm::test {

// The game binary of this build started as a player starts it: standard
// input, output and error all on a new pseudo-terminal of cols x rows, which
// is its controlling terminal. The environment is gameEnvironment()'s, with
// HOME a scratch directory and TERM only when `env` gives it. The game is
// killed if it still runs when the object goes.
class PtyGame {
 public:
  PtyGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
          int cols = 122, int rows = 61);
  // An interactive shell in place of the game (bash without start-up files:
  // job control on, the prompt from PS1 in `env`); the test types the command
  // that starts the game, and `wait` waits for the shell.
  struct Shell {};
  PtyGame(Shell, const std::vector<std::pair<std::string, std::string>>& env, int cols = 122, int rows = 61);
  ~PtyGame();
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  // Reads what the game writes until `text` has come at or after offset
  // `from` of output() (true) or `timeout` has passed (false).
  bool readUntil(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                 std::size_t from = 0);
  // Reads what the game writes within `time`, and returns it.
  std::string readFor(std::chrono::milliseconds time);
  // Everything the game has written so far, as far as read.
  const std::string& output() const { return output_; }
  void type(std::string_view bytes) const;
  // Waits for the game to end and reads the rest of its output: the exit
  // status (128 + the signal that ended it), or nothing when it still ran
  // after `timeout` (it is killed then).
  std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Starts another game on the same terminal with `args` and the same
  // environment, while this one plays on, and waits for it to end: its exit
  // status, or nothing when it still ran after `timeout` (it is killed
  // then). What it writes joins output().
  std::optional<int> runAnother(const std::vector<std::string>& args,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Whether the game still runs.
  bool running();
  // Gives the terminal a window of cols x rows, as a player dragging its
  // edge does (the game is told by SIGWINCH).
  void resize(int cols, int rows) const;
  // Sends the game the signal `sig`, as another process would.
  void signal(int sig) const;
  // The terminal's modes as they are now, and as they were before the game
  // started.
  termios modes() const;
  const termios& modesAtStart() const { return modesAtStart_; }

 private:
  PtyGame(std::vector<std::string> program, const std::vector<std::string>& args,
          const std::vector<std::pair<std::string, std::string>>& env, int cols, int rows);
  void readAvailable(int timeoutMs);
  pid_t start(const std::vector<std::string>& args) const;
  std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds timeout);

  TempDir home_;
  std::vector<std::string> program_;  // started with the arguments
  int master_ = -1;
  int slave_ = -1;  // held open, so that the terminal outlives the game
  std::string slavePath_;
  std::vector<std::string> env_;
  pid_t pid_ = -1;
  termios modesAtStart_{};
  std::string output_;
};

// Two sets of terminal modes are the same in every flag and control character.
bool sameModes(const termios& a, const termios& b);

}  // namespace vm::test
