#pragma once

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// The box sits under the status panel, inside the frame the map paints.
inline constexpr int kTalentBoxCol = 0;
inline constexpr int kTalentBoxTopRow = 11;

// Draws the box of the current talent; a talent without a box leaves the
// rows as they are.
void drawTalentBox(const Game& g, Console& con);

// Row 11 of the self-destruct box after a blast: blanked, then the title
// with the charges left.
void redrawSelfDestructTitle(const Game& g, Console& con);

}  // namespace vm
