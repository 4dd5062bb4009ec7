#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace vm::test {

struct RunResult {
  int exitStatus;  // the exit code, or 128 + the signal that ended the game
  std::string out;
  std::string err;
  bool timedOut = false;
};

// How long one run of the game may take before it is killed and the test
// fails; generous for a sanitizer build on a busy machine.
inline constexpr int kGameTimeoutSeconds = 20;

// The game binary of this build.
extern const char* const kVellmarchBinary;

// The game the tests run: the binary of this build, or the one that
// VELLMARCH_TEST_BINARY names (the Windows build's vellmarch.exe), started
// through the program VELLMARCH_TEST_WRAPPER names when that is set (wine).
// The same tests thus check the Windows game against the same expectations.
std::vector<std::string> gameCommand();
// True when the game run is a Windows executable, whose default archive
// directory is not the one of $XDG_DATA_HOME and $HOME.
bool runningWindowsGame();

// The environment of a run of the game: the test's own without
// VELLMARCH_ARCHIVE, XDG_DATA_HOME and the locale's variables (LANG,
// LANGUAGE, LC_*), so that a run never reaches the archive of whoever runs
// the tests and writes UTF-8 and English on any machine; HOME is `home`, and
// `env` sets variables on top (HOME included).
std::vector<std::string> gameEnvironment(const std::filesystem::path& home,
                                         const std::vector<std::pair<std::string, std::string>>& env);

// Runs the game binary of this build with `stdinBytes` as its standard input
// (not a terminal) and `args` on its command line, and captures what it
// writes, in gameEnvironment() with HOME an empty scratch directory.
RunResult runVellmarch(std::string_view stdinBytes, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {});
// The same with the game `command` (a program, or a wrapper and its
// program), for a test that runs two builds side by side.
RunResult runGame(const std::vector<std::string>& command, std::string_view stdinBytes,
                  const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {});

// A temporary directory holding an archive: seed it before a run, read it
// back after. The archive directory is dir() (not created until something is
// written into it); everything goes with the object.
class TempArchive {
 public:
  TempArchive() : root_("vellmarch-e2e-") {}

  // The scratch directory that holds the archive directory.
  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path dir() const { return root() / "game_archive"; }
  // "--archive DIR" for the command line.
  std::vector<std::string> args() const { return {"--archive", dir().string()}; }

  std::filesystem::path fileOf(std::string_view key) const;
  // Writes system_<key>.wxov with exactly these bytes.
  void write(std::string_view key, std::string_view content) const;
  // Bytes of system_<key>.wxov; nullopt when it does not exist.
  std::optional<std::string> read(std::string_view key) const;
  // Every file of the archive directory, by name, with its bytes.
  std::map<std::string, std::string> files() const;

 private:
  TempDir root_;
};

}  // namespace vm::test
