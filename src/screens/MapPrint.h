#pragma once

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// Which cells a map print shows as wall whatever the map holds.
using WallRule = bool (*)(const Game&, Cell);

// Prints the whole map through standard output from the current output
// position: cells the rule names as "#", death walls "0" as blanks except
// the "00" of the three shop prices, every other cell as it is.
void printMap(const Game& g, Console& con, WallRule printedAsWall);

}  // namespace vm
