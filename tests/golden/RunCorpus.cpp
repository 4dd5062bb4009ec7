/*
 * Builds the fixed list of game runs used by the golden, build-comparison and fuzz-seed code:
 * hand-made runs, each an archive seed and a key script, followed by 24 seeded random scripts over
 * twelve start cells. corpusRuns builds the list once and keeps it for the process, so every call
 * sees the same runs in the same order. randomScript draws keys from mt19937 alone, so each seed
 * maps to one script.
 */
#include "golden/RunCorpus.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string_view>

#include "support/KeyScript.h"

namespace vm::test {

namespace {

// The pieces one after the other. (Built by appending: GCC 12 warns of a
// false overlap in chains of operator+ that start with a literal.)
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (std::string_view p : pieces) s.append(p);
  return s;
}

using Seed = std::vector<std::pair<std::string, std::string>>;

// A seed holding only the talent file, so the archive has no other key.
Seed talentOnly(const char* tf) { return {{"tf", tf}}; }

// A game under way with something in every file the game reads.
const Seed kInProgress = {
    {"tf", "0"},
    {"X", "1"},
    {"Y", "20"},
    {"HP", "2500"},
    {"ATK", "40"},
    {"DEF", "35"},
    {"FirstKey", "2"},
    {"SecondKey", "1"},
    {"ThirdKey", "1"},
    {"Weapons", "2"},
    {"Armor", "1"},
    {"GOLD", "321"},
    {"name", "\xD3\xC2\xD5\xDF"},
    {"ks", "1"},
    {"tj", "1"},
    {"jj", "1"},
    {"sj", "0"},
    {"td", "1"},
    {"jd", "0"},
    {"sd", "0"},
    {"qt", "\xCC\xFA\xBD\xA3\n\xBD\xF0\xB6\xDC\nabc\n"},
    {"gk", "2"},
};

// Starts at a chosen cell: X takes row and Y takes col, while ThirdKey 4 and FirstKey 3 are the
// same for every run built this way.
Seed at(const char* tf, const char* row, const char* col, const char* hp, const char* def) {
  return {{"tf", tf}, {"X", row}, {"Y", col}, {"HP", hp}, {"DEF", def}, {"ThirdKey", "4"}, {"FirstKey", "3"}};
}

// The hand-made runs: each passes one kind of screen or one way to end.
std::vector<CorpusRun> handMade() {
  const std::string route = keyScript("9R2D9L2D23R2URR2DR");
  const std::string fourSwitches = keyScript("UURUUUUU5DLDD6RUURUUUUU5DLDD31RUUUUUUU7D5RUURUUUUUU5DLDD");
  // Each entry is name, seed and input; the name is also the stem of the run's kept files in the
  // expected folder, so renaming a run means recording them again.
  std::vector<CorpusRun> runs = {
      {"start-no-talent", talentOnly("3"), ""},
      {"start-in-progress", kInProgress, ""},
      {"start-name-red", {{"tf", "3"}, {"name", "\xD3\xC2\xD5\xDF"}, {"ks", "-1"}}, ""},
      {"start-name-hidden", {{"tf", "3"}, {"name", "\xD3\xC2\xD5\xDF"}, {"ks", "7"}}, ""},
      {"start-extreme-values",
       {{"tf", "3"}, {"HP", "-5"}, {"ATK", "2147483647"}, {"DEF", "0"}, {"GOLD", "99999"}, {"Weapons", "4"}},
       ""},
      {"start-off-grid", {{"tf", "3"}, {"X", "99"}, {"Y", "-4"}}, keyScript("RRDD")},
      {"walk-route", talentOnly("3"), route},
      {"walk-route-in-progress", kInProgress, route},
      {"help-and-inventory", kInProgress, cat({"bbmmbmbmMMBB", keyScript("R"), "mm"})},
      {"inventory-empty", talentOnly("3"), cat({"m", keyScript("RR"), "m"})},
      {"heal", talentOnly("0"), cat({"aaa", keyScript("RR"), "a"})},
      {"self-destruct", talentOnly("1"), cat({keyScript("DDD"), "a", keyScript("RRR"), "a"})},
      {"self-destruct-edge", {{"tf", "1"}, {"HP", "500"}}, cat({keyScript("UUUU"), "aaaa"})},
      {"poison-walk", talentOnly("2"), cat({keyScript("9R2D9L2D"), "bb"})},
      {"poison-death", {{"tf", "2"}, {"HP", "3"}}, cat({keyScript("RRRRR"), "\n"})},
      {"war-god-box", talentOnly("5"), keyScript("RR")},
      {"reset-declined", kInProgress, cat({"z2\n", keyScript("R")})},
      {"reset-word", kInProgress, cat({"zno\n", keyScript("R")})},
      {"reset-confirmed", kInProgress, "z1\n\n"},
      {"editor-save", kInProgress, cat({"prk-vud\n1\n100\n20\n30\n1\n2\n3\n999\n\n", keyScript("R")})},
      {"editor-no-save", kInProgress, cat({"prk-vud\n0\n5\n6\n7\n8\n9\n10\n11\n\n", keyScript("R")})},
      {"editor-wrong-password", kInProgress, cat({"pwrong\n\n", keyScript("R")})},
      {"editor-bad-answer", kInProgress, cat({"prk-vud\n1\n100\nxyz\n\n", keyScript("R")})},
      {"game-over-monster", {{"tf", "3"}, {"HP", "10"}}, cat({keyScript("4R4R"), "\n"})},
      {"game-over-death-wall", at("3", "35", "88", "1000", "10"), cat({keyScript("UU"), "\n"})},
      {"events-play-through",
       {{"tf", "3"}, {"X", "28"}, {"Y", "38"}, {"HP", "1000"}, {"DEF", "5000"}, {"ThirdKey", "4"}},
       fourSwitches + keyScript("RRRDD44LDDD") + "\n"},
      {"respawn-save", {{"tf", "3"}, {"X", "35"}, {"Y", "75"}, {"HP", "4321"}, {"GOLD", "55"}}, keyScript("UDU")},
      {"key-room", at("3", "10", "22", "5000", "100"), cat({keyScript("L"), "bb", keyScript("UUR"), "bb"})},
      {"halving-and-exchange", at("3", "1", "30", "5000", "100"), cat({keyScript("R"), "bb"})},
      {"shrine", at("3", "34", "110", "90000", "100"), cat({keyScript("RDLUR"), "a"})},
      {"warning-cell", at("3", "33", "34", "9000", "100"), cat({keyScript("U"), "bb"})},
      {"teleports", at("3", "33", "31", "9000", "100"), cat({keyScript("R"), keyScript("3D")})},
  };
  return runs;
}

// Seeded random scripts from cells all over the map.
std::vector<CorpusRun> randomScripts() {
  // Twelve starts, walked twice by the loop below with different seeds, so random-0 and random-12
  // share a start but not a script.
  const Seed starts[] = {
      at("0", "1", "20", "100000", "300"),  at("1", "28", "38", "100000", "5000"),
      at("2", "35", "75", "100000", "300"), at("3", "31", "110", "100000", "300"),
      at("5", "32", "39", "6000", "300"),   at("0", "10", "22", "100000", "300"),
      at("1", "1", "97", "100000", "300"),  at("2", "19", "25", "100000", "300"),
      at("3", "18", "52", "100000", "300"), at("0", "33", "34", "100000", "300"),
      at("4", "5", "40", "300", "20"),      at("2", "15", "30", "100000", "300"),
  };
  std::vector<CorpusRun> runs;
  int index = 0;
  for (int round = 0; round < 2; ++round) {
    for (const Seed& seed : starts) {
      runs.push_back(
          {"random-" + std::to_string(index), seed, randomScript(static_cast<std::uint32_t>(1000 + index), 400)});
      ++index;
    }
  }
  return runs;
}

}  // namespace

std::string randomScript(std::uint32_t seed, int keys) {
  const std::string arrows[] = {kUp, kDown, kLeft, kRight};
  // mt19937's sequence is fixed by the standard; only its raw output is
  // used, so every library draws the same scripts.
  std::mt19937 rng(seed);
  std::string input;
  for (int k = 0; k < keys; ++k) {
    // Each key takes one draw for its kind, and all but m and a take a second for the choice (the
    // editor's middle answer takes a third), so inserting or reordering a branch changes every key
    // after it. Shares out of 100: 0 to 77 arrows, 78 to 81 b or B, 82 to 85 m, 86 to 89 a, 90 the
    // reset dialogue, 91 the editor, the remaining 8 a stray byte.
    std::uint32_t r = rng() % 100;
    if (r < 78) {
      input += arrows[rng() % 4];
    } else if (r < 82) {
      input += (rng() % 2) ? "b" : "B";
    } else if (r < 86) {
      input += "m";
    } else if (r < 90) {
      input += "a";
    } else if (r < 91) {
      std::uint32_t a = rng() % 20;
      // Out of 20: 0 gives z1, 1 and 2 give zq, and 3 to 19 give z2.
      input += a == 0 ? "z1\n" : a < 3 ? "zq\n" : "z2\n";
    } else if (r < 92) {
      std::uint32_t a = rng() % 3;
      input += a == 0   ? "pnope\n\n"
               : a == 1 ? "prk-vud\n1\n" + std::to_string(rng() % 5000) + "\n50\n60\n1\n1\n1\n7\n\n"
                        : "prk-vud\n0\n9\n9\n9\n0\n0\n0\n0\n\n";
    } else {
      // Any byte from 0 to 255, so an escape or a line end can arise here too.
      input += static_cast<char>(rng() % 256);
    }
  }
  return input;
}

const std::vector<CorpusRun>& corpusRuns() {
  // A function-local static, built once on the first call even across threads; hand-made runs come
  // first, so their order is the order in which tests list them.
  static const std::vector<CorpusRun> runs = [] {
    std::vector<CorpusRun> all = handMade();
    for (CorpusRun& r : randomScripts()) all.push_back(std::move(r));
    return all;
  }();
  return runs;
}

}  // namespace vm::test
