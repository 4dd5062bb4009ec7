#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vm::test {

// One recorded run of the game: the archive it starts from and the bytes
// of its standard input. Every seed names the talent, so no run draws one:
// the draw is the only thing in a run that the input does not decide.
struct CorpusRun {
  std::string name;
  std::vector<std::pair<std::string, std::string>> archive;  // key, file bytes
  std::string input;
};

// A run shows as its name in test names and messages, not as its bytes.
inline void PrintTo(const CorpusRun& run, std::ostream* os) { *os << run.name; }

// The runs whose output bytes and final archive are kept in
// tests/golden/expected: hand-made runs through every kind of screen
// (start, walk, fights, help, inventory, talents, dialogues, editor,
// events, saves, game over), then seeded random scripts.
const std::vector<CorpusRun>& corpusRuns();

// A seeded random script of `keys` keys: arrows mostly, with the screens,
// the talent key, both dialogues (the reset declined but for one time in
// twenty, the editor answered, now and then with a wrong password) and stray
// bytes. A seed gives the same script with every standard library.
std::string randomScript(std::uint32_t seed, int keys);

}  // namespace vm::test
