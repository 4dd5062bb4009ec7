// Two builds of the game side by side: this build's and the one that
// VELLMARCH_TEST_BINARY names (scripts/test-windows.sh names vellmarch.exe,
// cross-built for Windows and run under Wine). For the same archive, input
// and options, both must write the same bytes, end with the same status,
// say the same on standard error and leave the same archive files.
//
// The recorded runs already hold every build to their kept bytes; these
// runs have none kept, and pass what those leave out: the GBK output, fresh
// random scripts and the vi keys. Without another build to run they are
// skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "golden/RunCorpus.h"
#include "golden/RunOutcome.h"
#include "support/GameRunner.h"

namespace vm::test {
namespace {

bool anotherBuild() { return gameCommand().back() != kVellmarchBinary; }

// Runs `run` with `args` through both builds, each on its own copy of the
// run's archive, and expects the same of both.
void expectBuildsAgree(const CorpusRun& run, const std::vector<std::string>& args) {
  RunResult results[2];
  std::string outcomes[2];
  for (int b = 0; b < 2; ++b) {
    TempArchive archive;
    for (const auto& [key, bytes] : run.archive) archive.write(key, bytes);
    std::vector<std::string> allArgs = archive.args();
    allArgs.insert(allArgs.end(), args.begin(), args.end());
    results[b] = b == 0 ? runGame({kVellmarchBinary}, run.input, allArgs) : runVellmarch(run.input, allArgs);
    outcomes[b] = outcomeText(results[b], archive);
  }
  ASSERT_FALSE(results[0].timedOut || results[1].timedOut) << run.name;
  EXPECT_TRUE(results[1].out == results[0].out)
      << run.name << ": standard output differs from this build's: " << firstDifference(results[1].out, results[0].out);
  EXPECT_EQ(outcomes[1], outcomes[0]) << run.name;
}

// The seeded starts of the recorded random scripts, each given a script of
// its own drawn from a seed the recordings do not use.
std::vector<CorpusRun> freshScripts(std::uint32_t firstSeed) {
  std::vector<CorpusRun> runs;
  std::uint32_t seed = firstSeed;
  for (const CorpusRun& recorded : corpusRuns()) {
    if (!recorded.name.starts_with("random-")) continue;
    runs.push_back({"fresh-" + std::to_string(seed), recorded.archive, randomScript(seed, 600)});
    ++seed;
  }
  return runs;
}

// The arrows of `input` as vi keys: h, j, k, l for left, down, up, right.
std::string asViKeys(std::string input) {
  const std::pair<std::string_view, char> arrows[] = {
      {"\x1b[A", 'k'}, {"\x1b[B", 'j'}, {"\x1b[C", 'l'}, {"\x1b[D", 'h'}};
  for (const auto& [arrow, key] : arrows)
    for (std::size_t at = input.find(arrow); at != std::string::npos; at = input.find(arrow, at + 1))
      input.replace(at, arrow.size(), 1, key);
  return input;
}

class BuildsAgree : public testing::Test {
 protected:
  void SetUp() override {
    if (!anotherBuild()) GTEST_SKIP() << "no other build to compare: VELLMARCH_TEST_BINARY names none";
  }
};

TEST_F(BuildsAgree, OnTheRecordedRunsWrittenInGbk) {
  for (const CorpusRun& run : corpusRuns()) expectBuildsAgree(run, {"--encoding", "gbk"});
}

TEST_F(BuildsAgree, OnFreshRandomScriptsInBothEncodings) {
  bool gbk = false;
  for (const CorpusRun& run : freshScripts(7000)) {
    expectBuildsAgree(run, {"--encoding", gbk ? "gbk" : "utf-8"});
    gbk = !gbk;
  }
}

TEST_F(BuildsAgree, WithViKeys) {
  for (const CorpusRun& run : freshScripts(8000)) {
    CorpusRun vi = run;
    vi.input = asViKeys(run.input);
    expectBuildsAgree(vi, {"--vi-keys"});
  }
}

}  // namespace
}  // namespace vm::test
