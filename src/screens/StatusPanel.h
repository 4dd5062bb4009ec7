#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// Panel rows 1 to 10 at the left edge: the name in its colour and the
// player's values, each over a template as wide as the frame.
void drawStatusPanel(const Game& g, Console& con);

// Row 1 of the panel holds "| ", the name and its colour suffix (7 cells,
// e.g. "-[蓝名]"), and nothing may reach the panel's right border at
// column 18: the name shows at most 9 cells.
inline constexpr int kShownNameCells = 9;

// The name as the panel shows it: its start up to kShownNameCells cells, in
// whole characters (one that would not fit whole is left out).
std::string_view shownName(std::string_view name);

// The talent actions redraw the rows they change in their own form: the
// row's template, then label, value and three blanks. Rows 2 (HP), 3 (ATK)
// and 4 (DEF); any other row is left alone.
void redrawPanelValue(const Game& g, Console& con, int row);

// The values the panel shows, in its order, each named as its row labels
// it (GBK, without the frame and the colon): HP, ATK, DEF, the three keys,
// weapons, shields, money.
struct PanelValue {
  std::string name;
  int Game::*value;
};
std::span<const PanelValue> panelValues();

}  // namespace vm
