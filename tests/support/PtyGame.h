#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace vm::test {

// The game binary of this build on a pseudo-terminal of 122 x 61 cells: its
// standard input and output are the terminal, standard error a file. The
// environment is runVellmarch's. A game still running when the object goes
// is killed.
class PtyGame {
 public:
  explicit PtyGame(const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env = {});
  ~PtyGame();
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  // Bytes typed on the terminal's keyboard.
  void type(std::string_view bytes) const;
  // Reads the game's output until it holds `needle` after what had been
  // read before the call, or `timeoutMs` passed; whether it came.
  bool waitFor(std::string_view needle, int timeoutMs);
  // Reads what the game writes within `ms` milliseconds, and returns it.
  std::string readFor(int ms);
  // Everything read so far.
  const std::string& output() const { return output_; }
  // Waits for the game to end, reading its output meanwhile: its exit
  // status (128 + the signal that ended it), or -1 after `timeoutMs`.
  int wait(int timeoutMs);
  // What it wrote to standard error.
  std::string err() const;

 private:
  bool readSome(int ms);

  TempDir home_{"vellmarch-pty-"};
  int master_ = -1;
  int pid_ = -1;
  std::string output_;
};

}  // namespace vm::test
