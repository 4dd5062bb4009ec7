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

// The talent actions redraw the rows they change in their own form: the
// row's template, then label, value and three blanks. Rows 2 (HP), 3 (ATK)
// and 4 (DEF); any other row is left alone.
void redrawPanelValue(const Game& g, Console& con, int row);

// The cells of name the panel shows: "| ", the name and the colour's
// 7-cell suffix end before the frame's bar at column 18.
inline constexpr int kPanelNameCells = 9;

// The part of a GBK name the panel shows: at most kPanelNameCells cells,
// never half of a double-byte character.
std::string panelName(std::string_view gbkName);

// The values the panel shows, in its order, each named as its row labels
// it (GBK, without the frame and the colon): HP, ATK, DEF, the three keys,
// weapons, shields, money.
struct PanelValue {
  std::string name;
  int Game::*value;
};
std::span<const PanelValue> panelValues();

}  // namespace vm
