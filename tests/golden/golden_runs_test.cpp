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

// The exit status, what went to standard error and the archive's files,
// each with its length so that any byte may stand in it.
std::string outcomeText(const RunResult& r, const TempArchive& archive) {
  std::string text = "status " + std::to_string(r.exitStatus) + "\n";
  text += "stderr " + std::to_string(r.err.size()) + "\n" + r.err + "\n";
  for (const auto& [name, bytes] : archive.files())
    text += name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  return text;
}

// Where two byte strings part, for a failure message that can be read.
std::string firstDifference(const std::string& got, const std::string& want) {
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  auto around = [i](const std::string& s) {
    size_t from = i < 40 ? 0 : i - 40;
    return testing::PrintToString(s.substr(from, 80));
  };
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at byte " +
         std::to_string(i) + "\n  got:  " + around(got) + "\n  want: " + around(want);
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
