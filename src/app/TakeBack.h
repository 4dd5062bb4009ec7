#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "console/ModelConsole.h"
#include "game/Game.h"

namespace vm {

// --undo: U takes back the last key that changed the game or the screen,
// and pressed again the key before that. Every value, the map, the screen
// flags and the screen itself come back as they were; nothing is written
// to the archive, so a save a taken-back key made stays saved. What it
// keeps stays under kMostBytes (the oldest keys go first), which holds at
// least 200 keys even when each redraws the whole screen.
class TakeBack {
 public:
  explicit TakeBack(ModelConsole& con) : screen_(con.screen()) {}

  // Before a key is handled: the game and the screen as they are.
  void beforeKey(Game& g);
  // After it: kept when the key changed anything.
  void afterKey(Game& g);
  // Puts the game and the screen back as they were before the last key
  // kept; false when none is.
  bool takeBack(Game& g);

  std::size_t keysKept() const { return moments_.size(); }
  std::size_t bytesKept() const { return bytes_; }

  static constexpr std::size_t kMostBytes = std::size_t{8} << 20;

 private:
  // A run of cells the key changed, and what they held before it.
  struct Run {
    std::uint16_t first;
    std::uint16_t count;
  };
  struct Moment {
    Game game;  // without the item lines past the hundredth, which no key changes
    std::vector<Run> runs;
    std::vector<ScreenModel::Cell> cells;  // the runs' cells before the key, in order
    ScreenModel::State position;           // its cells left empty
    std::size_t bytes = 0;
  };

  std::size_t bytesOf(const Moment& m) const;

  ScreenModel& screen_;
  Game before_;
  ScreenModel::State screenBefore_;
  std::deque<Moment> moments_;
  std::size_t bytes_ = 0;
};

}  // namespace vm
