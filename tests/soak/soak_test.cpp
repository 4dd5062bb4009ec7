#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "golden/RunCorpus.h"
#include "support/GameChecks.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The archives of the recorded runs, each once: fresh starts, a game under
// way, extreme values, and starts all over the map.
std::vector<Files> seededArchives() {
  std::vector<Files> archives;
  std::set<Files> seen;
  for (const CorpusRun& run : corpusRuns())
    if (seen.insert(run.archive).second) archives.push_back(run.archive);
  return archives;
}

// The archive with its talent replaced: 0 to 5 from the file, -1 without
// one (the draw then takes the fixed random source).
Files withTalent(Files archive, int talent) {
  std::erase_if(archive, [](const auto& file) { return file.first == "tf"; });
  if (talent >= 0) archive.emplace_back("tf", std::to_string(talent));
  return archive;
}

long soakKeys() {
  const char* keys = std::getenv("VELLMARCH_SOAK_KEYS");
  return keys ? std::atol(keys) : 1'000'000;
}

// Games one after the other until a million keys have been taken (or
// VELLMARCH_SOAK_KEYS): game n starts from seeded archive n modulo their
// count, with talent n / archives modulo seven, and plays the random script
// of seed n (golden/RunCorpus) until it ends; a stray Ctrl-C in the script
// ends it too, since the in-memory console takes it for the end of input.
// Fixed seeds: every run plays the same games.
TEST(Soak, AMillionRandomKeysKeepEveryRule) {
  constexpr int kKeysPerGame = 3000;
  constexpr int kTalents[] = {0, 1, 2, 3, 4, 5, -1};
  const std::vector<Files> archives = seededArchives();
  const long wanted = soakKeys();
  const auto started = std::chrono::steady_clock::now();
  TempDir dir("vellmarch-soak-", TempDir::inMemoryParent());
  long keys = 0;
  long games = 0;
  for (; keys < wanted; ++games) {
    const size_t archiveIndex = static_cast<size_t>(games) % archives.size();
    const int talent = kTalents[(static_cast<size_t>(games) / archives.size()) % std::size(kTalents)];
    dir.clear();
    Archive archive(dir.path());
    for (const auto& [key, content] : withTalent(archives[archiveIndex], talent))
      std::ofstream(archive.fileOf(key), std::ios::binary) << content;
    ASSERT_FALSE(archive.open().inUse);

    Game g;
    CheckingConsole con(randomScript(static_cast<std::uint32_t>(games), kKeysPerGame));
    const unsigned draw = static_cast<unsigned>(games);
    Session s{{g, con}, archive, [draw] { return draw; }};
    const CheckedRun run = runChecked(s, con, wanted - keys);
    keys += run.keys;
    ASSERT_EQ(run.broken, "") << "game " << games << " (archive " << archiveIndex << ", talent " << talent << ")";
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: %ld keys in %ld games, %.1f s\n", keys, games, seconds);
}

}  // namespace
}  // namespace vm::test
