#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Game.h"

namespace vm {

// The monster manual as text: a heading, then one line per monster the help
// lists, in columns. GBK, one cell per byte, so the columns line up on any
// screen that gives a Chinese character two cells; no trailing blanks.
std::vector<std::string> manualTable(const Game& g);

// A difference as the manual and the change line show it: "+5", "-3", "0".
std::string signedNumber(std::int64_t v);

}  // namespace vm
