#pragma once

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// The whole game screen from the map: clear, map print (with the cells
// printed as walls), the player and the status panel. The talent box
// follows it, drawn by the talent pass.
void drawGameScreen(const Game& g, Console& con);

}  // namespace vm
