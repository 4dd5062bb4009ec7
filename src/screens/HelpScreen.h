#pragma once

#include "console/Console.h"

namespace vm {

// The help box over the game screen: the symbols and the monsters' values.
void showHelp(Console& con);

}  // namespace vm
