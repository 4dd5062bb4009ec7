// Recorded runs: for each run of the corpus, the bytes the game writes to
// standard output, its exit status and every file of its archive afterwards
// must be what they were when the run was recorded. A change that is not
// meant to alter the game leaves all of them as they are.
//
// To record them anew after a change that is meant to alter what the game
// writes: VELLMARCH_GOLDEN_UPDATE=1 build/tests/golden_tests

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "golden/RunCorpus.h"
#include "golden/RunOutcome.h"
#include "support/GameRunner.h"

#ifndef VELLMARCH_GOLDEN_DIR
#error "VELLMARCH_GOLDEN_DIR must name tests/golden/expected"
#endif

namespace vm::test {
namespace {

const std::filesystem::path kExpectedDir = VELLMARCH_GOLDEN_DIR;

bool updating() {
  const char* v = std::getenv("VELLMARCH_GOLDEN_UPDATE");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

class GoldenRun : public testing::TestWithParam<CorpusRun> {};

TEST_P(GoldenRun, WritesTheRecordedBytesAndLeavesTheRecordedArchive) {
  const CorpusRun& run = GetParam();
  TempArchive archive;
  for (const auto& [key, bytes] : run.archive) archive.write(key, bytes);
  RunResult r = runVellmarch(run.input, archive.args());
  ASSERT_FALSE(r.timedOut);
  const std::string outcome = outcomeText(r, archive);

  const std::filesystem::path outFile = kExpectedDir / (run.name + ".out");
  const std::filesystem::path outcomeFile = kExpectedDir / (run.name + ".result");
  if (updating()) {
    std::filesystem::create_directories(kExpectedDir);
    writeFile(outFile, r.out);
    writeFile(outcomeFile, outcome);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(outFile)) << outFile << " is missing: record it with VELLMARCH_GOLDEN_UPDATE=1";
  const std::string wantOut = readFile(outFile);
  const std::string wantOutcome = readFile(outcomeFile);
  EXPECT_TRUE(r.out == wantOut) << "standard output differs: " << firstDifference(r.out, wantOut);
  EXPECT_EQ(outcome, wantOutcome);
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenRun, testing::ValuesIn(corpusRuns()),
                         [](const testing::TestParamInfo<CorpusRun>& info) {
                           std::string name;
                           for (char c : info.param.name) name += (c == '-') ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace vm::test
