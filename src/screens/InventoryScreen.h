#pragma once

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// The inventory over the map: the named weapons and shields with their
// counts, then the other items.
void showInventory(const Game& g, Console& con);

}  // namespace vm
