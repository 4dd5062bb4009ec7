/*
 * Runs the game binary as a child process for end-to-end tests, and keeps the archive directory
 * those tests seed and read back. gameCommand picks the binary and an optional wrapper from the
 * environment. gameEnvironment strips the variables that would reach the tester's own archive or
 * locale, and sets HOME. runGame joins these with the arguments into one runProcess call under a
 * timeout. TempArchive maps each key to its file name inside its scratch directory.
 */
#include "support/GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "archive/FileNames.h"

#ifndef VELLMARCH_BINARY
#error "VELLMARCH_BINARY must name the game binary of this build"
#endif

namespace vm::test {

// Fixed at build time; the #error above stops a build that does not define it.
const char* const kVellmarchBinary = VELLMARCH_BINARY;

namespace {

// True only for "name=...": "LANGUAGE=en" is not named "LANG", because the byte after the prefix
// must be '='.
bool named(const std::string& entry, std::string_view name) {
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

// LANG, LANGUAGE and every LC_ variable: without them the game runs in the
// "C" locale, UTF-8 and English, whatever the machine running the tests has.
bool localeVariable(const std::string& entry) {
  return named(entry, "LANG") || named(entry, "LANGUAGE") || entry.starts_with("LC_");
}

void setVariable(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  // An earlier setting of the name is dropped, so the child sees one value: the last one given.
  std::erase_if(env, [&](const std::string& e) { return named(e, name); });
  env.push_back(name + "=" + value);
}

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

std::vector<std::string> gameEnvironment(const std::filesystem::path& home,
                                         const std::vector<std::pair<std::string, std::string>>& env) {
  std::vector<std::string> childEnv = currentEnvironment();
  std::erase_if(childEnv, [](const std::string& e) {
    // HOME goes here and comes back below with the scratch home, so no run looks in the tester's
    // own home.
    return named(e, "VELLMARCH_ARCHIVE") || named(e, "XDG_DATA_HOME") || named(e, "HOME") || localeVariable(e);
  });
  childEnv.push_back("HOME=" + home.string());
  // Applied after HOME, so env can override it.
  for (const auto& [name, value] : env) setVariable(childEnv, name, value);
  return childEnv;
}

std::vector<std::string> gameCommand() {
  std::vector<std::string> command;
  // Both variables are read afresh on each call; an empty one counts as unset.
  if (!variable("VELLMARCH_TEST_WRAPPER").empty()) command.push_back(variable("VELLMARCH_TEST_WRAPPER"));
  command.push_back(variable("VELLMARCH_TEST_BINARY").empty() ? kVellmarchBinary : variable("VELLMARCH_TEST_BINARY"));
  return command;
}

// Decided by the command's last element, the binary itself, since a wrapper may come before it.
bool runningWindowsGame() { return gameCommand().back().ends_with(".exe"); }

RunResult runVellmarch(std::string_view stdinBytes, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env) {
  return runGame(gameCommand(), stdinBytes, args, env);
}

RunResult runGame(const std::vector<std::string>& command, std::string_view stdinBytes,
                  const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir home("vellmarch-home-");
  std::vector<std::string> argv = command;
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessResult p =
      runProcess(argv, stdinBytes, gameEnvironment(home.path(), env), std::chrono::seconds(kGameTimeoutSeconds));
  // A timeout counts as a test failure, but the result is still returned, so the caller can
  // inspect what was captured.
  if (p.timedOut) ADD_FAILURE() << "vellmarch was still running after " << kGameTimeoutSeconds << " s and was killed";
  return RunResult{p.exitStatus, std::move(p.out), std::move(p.err), p.timedOut};
}

std::filesystem::path TempArchive::fileOf(std::string_view key) const { return dir() / archiveFileName(key); }

void TempArchive::write(std::string_view key, std::string_view content) const {
  // Creating the directory first lets a test seed an archive before any run has made one.
  std::filesystem::create_directories(dir());
  writeFile(fileOf(key), content);
}

std::optional<std::string> TempArchive::read(std::string_view key) const {
  // A missing file gives nullopt, apart from an existing empty file, which reads as an empty
  // string.
  if (!std::filesystem::exists(fileOf(key))) return std::nullopt;
  return readFile(fileOf(key));
}

std::map<std::string, std::string> TempArchive::files() const {
  // An archive never written to has no directory yet and reads as no files.
  if (!std::filesystem::is_directory(dir())) return {};
  return filesIn(dir());
}

}  // namespace vm::test
