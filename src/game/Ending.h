#pragma once

namespace vm {

// How a run of the game ended.
enum class Ending {
  Running,     // not ended yet
  GameOver,    // hit points at 0 or below: game-over screen shown
  Reset,       // the reset dialog was confirmed
  LevelSave,   // the life gate saved the level
  InputEnded,  // input ran out while waiting for a key: nothing saved
};

}  // namespace vm
