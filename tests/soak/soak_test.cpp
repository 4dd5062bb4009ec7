#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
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

// Random keys: arrows mostly, the screens, the talent, both dialogues with
// answers (the reset declined but for one time in twenty-five, the editor
// opened with the password and answered, now and then a wrong password or
// a bad answer) and stray bytes.
std::string randomKeys(std::mt19937& rng, int count) {
  static const std::string kArrows[] = {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"};
  std::string input;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t r = rng() % 1000;
    if (r < 800) {
      input += kArrows[rng() % 4];
    } else if (r < 840) {
      input += (rng() % 2) ? "b" : "B";
    } else if (r < 880) {
      input += "m";
    } else if (r < 920) {
      input += "a";
    } else if (r < 930) {
      const std::uint32_t a = rng() % 25;
      input += a == 0 ? "z1\n" : a < 5 ? "zno\n" : "z2\n";
    } else if (r < 940) {
      const std::uint32_t a = rng() % 10;
      if (a == 0) {
        input += "pwrong\n\n";
      } else if (a == 1) {
        input += "prk-vud\n1\n100\nxyz\n\n";
      } else {
        input += "prk-vud\n";
        input += std::to_string(rng() % 2);
        for (int v = 0; v < 7; ++v) {
          input += '\n';
          input += std::to_string(static_cast<int>(rng() % 20000) - 100);
        }
        input += "\n\n";
      }
    } else {
      // Any byte but Ctrl-C, which the in-memory console takes as the end.
      char stray = static_cast<char>(rng() % 256);
      input += stray == '\x03' ? ' ' : stray;
    }
  }
  return input;
}

long soakKeys() {
  const char* keys = std::getenv("VELLMARCH_SOAK_KEYS");
  return keys ? std::atol(keys) : 1'000'000;
}

// Games one after the other until a million keys have been taken (or
// VELLMARCH_SOAK_KEYS): game n starts from seeded archive n modulo their
// count, with talent n / archives modulo seven, and plays random keys drawn
// from seed n until it ends. Fixed seeds: every run plays the same games.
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
    const Archive archive(dir.path());
    for (const auto& [key, content] : withTalent(archives[archiveIndex], talent))
      std::ofstream(archive.fileOf(key), std::ios::binary) << content;

    std::mt19937 rng(static_cast<std::uint32_t>(games));
    Game g;
    CheckingConsole con(randomKeys(rng, kKeysPerGame));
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
