#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// The test's own environment as "NAME=value" entries.
std::vector<std::string> currentEnvironment();

// Every entry of a directory by name, with its bytes; an entry that is not a
// regular file shows as "<not a file>".
std::map<std::string, std::string> filesIn(const std::filesystem::path& dir);

// Whole content of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, std::string_view content);

}  // namespace vm::test
