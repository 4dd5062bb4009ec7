#pragma once

#include <span>

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// The cells a map print shows as wall whatever the map holds.
using WallCells = std::span<const Cell> (*)(const Game&);

// Prints the whole map through standard output from the current output
// position: the cells `wallCells` names as "#", death walls "0" as blanks
// except the "00" of the three shop prices, every other cell as it is.
void printMap(const Game& g, Console& con, WallCells wallCells);

}  // namespace vm
