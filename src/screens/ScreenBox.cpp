/*
 * Draws the framed box that the help and inventory screens write into, and blanks the rows below
 * it.
 */
#include "screens/ScreenBox.h"

#include <string>

namespace vm {

void drawScreenBox(Console& con) {
  static const std::string rule(120, '-');
  static const std::string framed = "|" + std::string(kBoxTextCells, ' ') + "|";
  con.writeAt(kBoxFirstRow - 1, 0, rule);
  // Each text row is reset to blanks between the bars, so earlier content never shows through.
  for (int row = kBoxFirstRow; row <= kBoxLastRow; ++row) con.writeAt(row, 0, framed);
  con.writeAt(kBoxLastRow + 1, 0, rule);
}

void blankBelowScreenBox(Console& con) {
  static const std::string blankRow(119, ' ');
  for (int row = 32; row <= 37; ++row) con.writeAt(row, 0, blankRow);
}

}  // namespace vm
