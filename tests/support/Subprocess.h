#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestFiles.h"

namespace vm::test {

struct ProcessResult {
  int exitStatus = -1;  // the exit code, or 128 + the signal that ended it
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs argv[0] (a path, or a name looked up in PATH) without a shell, with
// `stdinBytes` as its standard input (a file, not a terminal), its standard
// output and error captured, and `env` ("NAME=value" entries) as its whole
// environment. A process still running after `timeout` is killed. It runs
// in `cwd`, or in the test's own directory when that is empty.
ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view stdinBytes,
                         const std::vector<std::string>& env, std::chrono::milliseconds timeout,
                         const std::filesystem::path& cwd = {});

// Null-terminated arrays of C strings, as posix_spawn wants them; they point
// into `strings`.
std::vector<char*> cStrings(std::vector<std::string>& strings);

// The exit code in a status from waitpid, or 128 + the signal that ended
// the process.
int exitStatusOf(int waitStatus);

// Starts argv[0] (a path) without a shell, with `env` as its whole
// environment and its standard input, output and error on `in`, `out` and
// `err`, and returns its process id; the caller waits for it. It runs in a
// process group of its own under this process (as a job of a shell with job
// control: a stop signal stops it), with every signal at its default action
// and none blocked, whatever this process does with them, and makes no core
// file.
int startProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, int in, int out, int err);

// The test's own environment as "NAME=value" entries.
std::vector<std::string> currentEnvironment();

}  // namespace vm::test
