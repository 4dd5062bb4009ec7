#include "screens/MapPrint.h"

#include <string>

namespace vm {

namespace {

// The "00" of the three shop prices stays visible: rows 25 to 27, columns
// 105 and 106 are printed as they are.
bool isShopPriceCell(Cell c) { return c.row >= 25 && c.row <= 27 && (c.col == 105 || c.col == 106); }

}  // namespace

void printMap(const Game& g, Console& con, WallRule printedAsWall) {
  std::string line;
  line.reserve(kCols + 1);
  for (int r = 0; r < kRows; ++r) {
    line.clear();
    for (int k = 0; k < kCols; ++k) {
      const Cell c{r, k};
      const char shown = g.at(c);
      if (printedAsWall(g, c))
        line.push_back('#');
      else if (shown == '0' && !isShopPriceCell(c))
        line.push_back(' ');  // a death wall stays hidden
      else
        line.push_back(shown);
    }
    line.push_back('\n');
    con.Print(line);
  }
}

}  // namespace vm
