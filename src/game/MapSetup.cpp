/*
 * Sets up the map's fixed changes: the start-up patch, the walkable cells every map print shows as
 * wall, and the key-room refill. The column-32 passages lead kPrintedAsWall, so one prefix of it
 * serves both the patch that opens them and the list that is always hidden. The door cells join
 * that list only while keyRoomDoorShownAsWall is set.
 */
#include "game/MapSetup.h"

#include <algorithm>
#include <string_view>

#include "game/Arith.h"

namespace vm {

namespace {

// The two passages of column 32 first, then the upper key-room door.
constexpr Cell kPrintedAsWall[] = {{27, 32}, {28, 32}, {7, 20}, {7, 21}, {7, 22}};
constexpr std::size_t kColumn32Passages = 2;

}  // namespace

void applyStartupPatch(Game& g) {
  g.HP = satAdd(g.HP, 45);
  g.at({5, 62}) = 'b';
  for (int col : {86, 87, 88, 94, 95, 96}) g.at({1, col}) = 'b';
  g.at({1, 91}) = '+';
  for (int col : {26, 27, 28}) g.at({10, col}) = '+';
  for (Cell c : std::span(kPrintedAsWall).first(kColumn32Passages)) g.at(c) = ' ';
}

std::span<const Cell> cellsPrintedAsWall(const Game& g) {
  return g.keyRoomDoorShownAsWall ? std::span(kPrintedAsWall) : std::span(kPrintedAsWall).first(kColumn32Passages);
}

bool printedAsWall(const Game& g, Cell c) {
  // std::find, not the ranges one: libc++ 14 has not got it.
  const std::span<const Cell> cells = cellsPrintedAsWall(g);
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

void refillKeyRoom(Game& g) {
  const std::string_view row7 = kKeyRoomRow7;
  const std::string_view row8 = kKeyRoomRow8;
  // Both pattern rows hold ten characters, so one index writes rows 7 and 8 in step, from column
  // 24 to 33.
  for (int i = 0; i < static_cast<int>(row7.size()); ++i) {
    g.at({kKeyRoomPatternAt.row, kKeyRoomPatternAt.col + i}) = row7[static_cast<size_t>(i)];
    g.at({kKeyRoomPatternAt.row + 1, kKeyRoomPatternAt.col + i}) = row8[static_cast<size_t>(i)];
  }
}

}  // namespace vm
