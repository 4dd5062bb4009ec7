#pragma once

#include "console/Console.h"
#include "game/Game.h"

namespace vm {

// What a rule may touch: the game, and the console it draws single cells
// and screens on. Files are not among them: a rule says which save must
// follow, and the loop makes it.
struct Context {
  Game& g;
  Console& con;
};

}  // namespace vm
