#include "screens/MapPrint.h"

#include <string>

namespace vm {

namespace {

// The "00" of the three shop prices stays visible: rows 25 to 27, columns
// 105 and 106 are printed as they are.
bool isShopPriceCell(Cell c) { return c.row >= 25 && c.row <= 27 && (c.col == 105 || c.col == 106); }

}  // namespace

// A whole row at a time: the full redraw prints all 4,403 cells, and it
// comes after every dialogue and every closed screen.
void printMap(const Game& g, Console& con, WallCells wallCells) {
  const std::span<const Cell> walls = wallCells(g);
  std::string line;
  line.reserve(kCols + 1);
  for (int r = 0; r < kRows; ++r) {
    line.assign(g.mapRow(r));
    for (int k = 0; k < kCols; ++k) {
      if (line[static_cast<std::size_t>(k)] == '0' && !isShopPriceCell({r, k}))
        line[static_cast<std::size_t>(k)] = ' ';  // a death wall stays hidden
    }
    for (Cell w : walls)
      if (w.row == r) line[static_cast<std::size_t>(w.col)] = '#';
    line.push_back('\n');
    con.print(line);
  }
}

}  // namespace vm
