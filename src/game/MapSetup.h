#pragma once

#include <span>

#include "game/Game.h"

namespace vm {

// Once at start-up, before the first map print: 45 more hit points and the
// eleven cells that differ from the drawn map, and the two passages of
// column 32 opened (they stay printed as walls).
void applyStartupPatch(Game& g);

// Cells that are walkable but printed as walls by every map print: the two
// passages of column 32 and, once the key room's exit has been taken, the
// upper key-room door. As a list, for the map print; as a question about
// one cell.
std::span<const Cell> cellsPrintedAsWall(const Game& g);
bool printedAsWall(const Game& g, Cell c);

// The key room's pattern of keys and monsters, rows 7 and 8 from column 24.
inline constexpr Cell kKeyRoomPatternAt{7, 24};
inline constexpr const char* kKeyRoomRow7 = "1C1C1C1C1?";
inline constexpr const char* kKeyRoomRow8 = "C2C2C2C2C2";

// Writes the pattern into the map: when the key room is armed, and again
// at every full redraw while it stays armed.
void refillKeyRoom(Game& g);

}  // namespace vm
