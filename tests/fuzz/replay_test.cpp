/*
 * Replays every committed corpus input of each fuzz target as a GoogleTest case, one instance per
 * target and named after it, expecting the target's empty string for each file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "support/TestFiles.h"

namespace vm::fuzz {
namespace {

struct Target {
  const char* name;  // also the folder of its inputs under fuzz/corpus
  std::string (*run)(std::string_view);
};

const Target kTargets[] = {
    {"archive", fuzzArchive},     {"input", fuzzInput}, {"game", fuzzGame},
    {"recording", fuzzRecording}, {"slot", fuzzSlot},
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryCommittedInputKeepsEveryRule) {
  const std::filesystem::path dir = std::filesystem::path(VELLMARCH_FUZZ_CORPUS) / GetParam().name;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // directory_iterator gives no set order; sorting fixes the order in which failures are reported.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << dir;
  // EXPECT rather than ASSERT, so one failing file does not stop the rest from running.
  for (const std::filesystem::path& file : files) EXPECT_EQ(GetParam().run(test::readFile(file)), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::fuzz
