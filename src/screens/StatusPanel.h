#pragma once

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

}  // namespace vm
