#pragma once

#include <string_view>

#include "console/Console.h"
#include "game/Cell.h"

namespace vm {

// Single cells of the map as the rules change them: the player's mark, a
// cell shown blank, a short text over the map from a cell rightwards.
inline void drawPlayer(Console& con, Cell c) { con.writeAt(c.row, c.col, "&"); }
inline void eraseCell(Console& con, Cell c) { con.writeAt(c.row, c.col, " "); }
inline void drawText(Console& con, Cell c, std::string_view gbk) { con.writeAt(c.row, c.col, gbk); }

}  // namespace vm
