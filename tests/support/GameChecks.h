#pragma once

#include <string>
#include <string_view>

#include "app/Session.h"
#include "console/MemoryConsole.h"
#include "game/Ending.h"
#include "game/Game.h"

namespace vm::test {

// The in-memory console, noting the first write that would leave its
// 122 x 61 cells: text that starts off the screen, text written at a cell
// that runs past the end of its row, or output that goes on below the last
// row (which scrolls the whole screen). The standard output stream may wrap
// from row to row, as a console's does. The screen model drops, wraps or
// scrolls such text silently, so only a console that watches the writes can
// tell.
class CheckingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;

  void writeAt(int row, int col, std::string_view text) override;
  void print(std::string_view text) override;

  // What the first stray write was, where it went; empty when none was.
  const std::string& strayWrite() const { return stray_; }

 private:
  void follow(int row, int col, bool wrapPending, std::string_view text, bool wraps);

  std::string stray_;
};

// The first cell that holds half of a double-byte character without its
// other half; empty when there is none.
std::string orphanedHalf(const ScreenModel& screen);

// What must hold whenever the game waits for a key: the player on the grid,
// 0 to 100 items, every write inside the screen, no half of a double-byte
// character left alone in the screen model and, while the map is shown (the
// game running, neither help nor inventory open), nothing on the screen
// beyond the map's 119 x 37 cells but a notice on the row below it. Returns the first rule broken, empty when
// all hold.
std::string brokenRule(const Game& g, const CheckingConsole& con, Ending ending);

// A whole game on the session's console, one key at a time as the main
// loop takes them, with brokenRule checked after start-up and after every
// key. Stops at the first broken rule, at the end of the game, or after
// `maxKeys` keys.
struct CheckedRun {
  Ending ending = Ending::Running;
  long keys = 0;       // keys the loop took
  std::string broken;  // the first broken rule with the key it followed; empty when none
};
CheckedRun runChecked(Session& s, CheckingConsole& con, long maxKeys = -1);

}  // namespace vm::test
