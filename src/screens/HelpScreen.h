#pragma once

#include <string>
#include <vector>

#include "console/Console.h"

namespace vm {

// The lines of the help box in GBK, from its first row down: the fixed
// text, each line padded to the box's width, then one line per listed
// monster with its values from the monster table.
const std::vector<std::string>& helpLines();

// The help box over the game screen: the symbols and the monsters' values.
void showHelp(Console& con);

}  // namespace vm
