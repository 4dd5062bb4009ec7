#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/ScreenModel.h"
#include "game/Game.h"

namespace vm {

// The rows under everything the game draws, which only the assist mode uses.
inline constexpr int kAssistFirstRow = 44;
inline constexpr int kAssistLastRow = 60;
inline constexpr int kAssistChangeRow = 56;

// The panel's values at one moment, in the panel's order.
using PanelSnapshot = std::vector<int>;
PanelSnapshot panelSnapshot(const Game& g);

// What changed between two snapshots, in the panel's order and GBK: hit
// points as "HP 145→3 (-142)", every other value by its difference, as
// "金钱 +10". Empty when nothing changed.
std::string changeLine(const PanelSnapshot& before, const PanelSnapshot& after);

// The assist mode's rows: the monster manual for the player's values as
// they are (from row 44), and on row 56 what the last key changed in the
// panel's values. Every draw writes all of them, so that they come back
// after a cleared screen; cells that hold what they held cost nothing.
class AssistRows {
 public:
  // `shown`: the screen the console shows, whose monster letters on the map
  // take the colour of their danger.
  explicit AssistRows(const ScreenModel& shown) : shown_(shown) {}

  // The values as the next key finds them: the change line compares with
  // these.
  void keyRead(const Game& g) { before_ = panelSnapshot(g); }
  void draw(const Game& g, Console& con);

 private:
  const ScreenModel& shown_;
  std::optional<PanelSnapshot> before_;
};

}  // namespace vm
