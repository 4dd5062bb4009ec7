/*
 * Sets up the benchmark game: a temporary archive, a setup that seeds archive numbers and fills
 * the walk row, and arrow-key input that walks that row back and forth. onWalk builds the setup,
 * seed writes to the archive before the game loads it, and prepare lays the fill on the map.
 */
#include "BenchGame.h"

#include <random>

#include "console/KeyDecoder.h"

namespace vm::bench {

TempArchive::TempArchive()
    : dir_(std::filesystem::temp_directory_path() / ("vellmarch-bench-" + std::to_string(std::random_device{}()))),
      archive_(dir_) {
  std::filesystem::create_directories(dir_);
}

TempArchive::~TempArchive() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

BenchSetup BenchSetup::onWalk(char fill, std::vector<std::pair<std::string, int>> more) {
  constexpr int kTalentNone = 3;
  BenchSetup s;
  s.archiveNumbers = {{"tf", kTalentNone}, {"X", kWalkRow}, {"Y", kWalkFirstCol}};
  s.archiveNumbers.insert(s.archiveNumbers.end(), more.begin(), more.end());
  s.walkFill = fill;
  return s;
}

void BenchSetup::seed(Archive& archive) const {
  for (const auto& [key, value] : archiveNumbers) archive.writeNumber(key, value);
}

void BenchSetup::prepare(Game& g) const {
  if (walkFill == ' ') return;
  // The first cell of the walk, where the player starts, keeps its tile.
  for (int col = kWalkFirstCol + 1; col <= kWalkLastCol; ++col) g.at({kWalkRow, col}) = walkFill;
}

std::string arrowBytes(int key) {
  switch (key) {
    case key::Up: return "\x1b[A";
    case key::Down: return "\x1b[B";
    case key::Right: return "\x1b[C";
    case key::Left: return "\x1b[D";
    default: return "";
  }
}

std::vector<int> walkLap() {
  std::vector<int> keys;
  // Each pair of down-up zigzags moves two columns across; with an even span, e.g. 8 columns, 4
  // pairs reach the end and the Left half comes back to the start.
  constexpr int kPairs = (kWalkLastCol - kWalkFirstCol) / 2;
  for (int across : {key::Right, key::Left}) {
    for (int i = 0; i < kPairs; ++i) {
      for (int k : {across, key::Down, across, key::Up}) keys.push_back(k);
    }
  }
  return keys;
}

std::string walkBytes(int laps) {
  std::string lap;
  for (int k : walkLap()) lap += arrowBytes(k);
  std::string bytes;
  bytes.reserve(lap.size() * static_cast<size_t>(laps));
  for (int i = 0; i < laps; ++i) bytes += lap;
  return bytes;
}

}  // namespace vm::bench
