#pragma once

#include <string>
#include <string_view>

#include "console/Keys.h"
#include "console/LineReader.h"

namespace vm {

// The only way game code reaches the screen and the keyboard. Text is GBK,
// one byte per cell; positions name the row first and the column second,
// as the map does.
class Console {
 public:
  virtual ~Console() = default;

  // Blanks the whole screen; output continues at row 0, column 0.
  virtual void clear() = 0;
  // Asks for a window of cols x rows. Start-up asks for the game's size;
  // a console whose window can be resized carries it out, the others have
  // nothing to do.
  virtual void requestSize(int cols, int rows) = 0;
  virtual void hideCursor() = 0;
  // Text from (row, col) rightwards in the current colour; output continues
  // right behind it.
  virtual void writeAt(int row, int col, std::string_view text) = 0;
  // Blocks for one key and returns its scan code (see key::), or
  // key::EndOfInput when input has ended.
  virtual int readKey() = 0;
  // The cell of the click readKey() last gave as key::Click; a console
  // that reads no clicks never gives one.
  virtual ClickedCell clickedCell() const { return {}; }
  // Tells the input that the game took `key` on behalf of a click, so that
  // a recording holds the key itself.
  virtual void takenFromClick(int key) { static_cast<void>(key); }
  // Colour of all later output, by writeAt and by print alike: the
  // console's sixteen colours (0 black, 1 blue, 2 green, 4 red, 5 purple,
  // 7 light grey, 12 light red, ...).
  virtual void setColour(int fg, int bg) = 0;
  // The program's standard output: text from the output position, '\n'
  // ending a line.
  virtual void print(std::string_view text) = 0;
  // Shows everything drawn so far, then waits `ms` milliseconds.
  virtual void sleep(int ms) = 0;
  // Answers typed on the program's standard input.
  virtual LineReader& answers() = 0;
};

// Decimal text of a value, negative ones with a leading "-".
inline std::string inttostr(int v) { return std::to_string(v); }

}  // namespace vm
