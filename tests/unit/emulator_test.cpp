// The terminal emulator the end-to-end tests read the game's screen through:
// what a terminal shows of wide characters cut in two, colours, erased
// cells, scrolling and the terminal modes.

#include "support/Emulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm::test {
namespace {

// Both strings are three-byte UTF-8 wide characters, so each is expected to fill two cells when
// written.
const std::string kZhong = "\xe4\xb8\xad";  // 中
const std::string kWen = "\xe6\x96\x87";    // 文

// One cell after a stream: where, and what it must show.
struct CellCase {
  // The label names each generated test and is what PrintTo prints, so it must be unique and made
  // only of letters and digits, as gtest requires of test names.
  const char* label;
  std::string bytes;
  // The column read on row 0 after the whole byte stream has been fed in.
  int col;
  // The expected character of the cell, or an empty string for a blank cell or the second half of
  // a wide character.
  std::string ch;
  // The expected width: 2 for the first half of a wide character, 0 for its second half, 1 for
  // every other cell.
  int width;
  // Colours are expected as palette indexes, with -1 for the default: SGR 31 gives 1 and 44 gives
  // 4, while the bright codes 91 and 104 give 9 and 12.
  int fg;
  int bg;
};

// The sequence ESC[1;2H counts from one, so it moves the cursor to column index 1, the second half
// of a wide character written at column 0.
const CellCase kCellCases[] = {
    {"WideCharacterFillsTwoCells", kZhong, 0, kZhong, 2, -1, -1},
    {"SecondHalfIsEmptyWithTheGlyphsColours", "\x1b[31;44m" + kZhong, 1, "", 0, 1, 4},
    {"FirstHalfLeftByAWriteOnTheSecondIsBlank", kZhong + "\x1b[1;2H\x1b[32;43mx", 0, "", 1, 2, 3},
    {"WriteOnTheSecondHalfStands", kZhong + "\x1b[1;2Hx", 1, "x", 1, -1, -1},
    {"SecondHalfLeftByAWriteOnTheFirstIsBlank", kZhong + "\x1b[1;1Hy", 1, "", 1, -1, -1},
    {"WideOverTheSecondHalfBlanksTheFirst", kZhong + "\x1b[1;2H" + kWen, 0, "", 1, -1, -1},
    {"WideOverTheSecondHalfTakesTwo", kZhong + "\x1b[1;2H" + kWen, 2, "", 0, -1, -1},
    {"EraseOfTheSecondHalfBlanksTheFirst", "\x1b[31m" + kZhong + "\x1b[1;2H\x1b[44m\x1b[X", 0, "", 1, -1, 4},
    {"ErasedCellShowsOnlyTheBackground", "\x1b[32;41m\x1b[K", 5, "", 1, -1, 1},
    {"AmbiguousWidthSignTakesOneCell", "\xe2\x96\xa0x", 1, "x", 1, -1, -1},
    {"NormalColours", "\x1b[37;40mq", 0, "q", 1, 7, 0},
    {"BrightColours", "\x1b[91;104mq", 0, "q", 1, 9, 12},
    {"HighestBrightColours", "\x1b[97;107mq", 0, "q", 1, 15, 15},
    {"DefaultColoursAfterReset", "\x1b[31;41m\x1b[0mq", 0, "q", 1, -1, -1},
    {"DefaultColoursBySgr39And49", "\x1b[31;41m\x1b[39;49mq", 0, "q", 1, -1, -1},
    {"WrittenBlankKeepsItsCharacter", "\x1b[33m ", 0, " ", 1, 3, -1},
};

// Lets gtest print a failing case by its label instead of dumping its raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.label; }

class EmulatorCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(EmulatorCells, CellShowsWhatATerminalShows) {
  const CellCase& c = GetParam();
  EmulatedScreen s = emulate(c.bytes);
  const EmulatedCell& cell = s.at(c.col, 0);
  EXPECT_EQ(cell.ch, c.ch);
  EXPECT_EQ(cell.width, c.width);
  EXPECT_EQ(cell.fg, c.fg);
  EXPECT_EQ(cell.bg, c.bg);
}

// Each instance is named from its label, so a failure reads as Emulator/EmulatorCells.<label>.
INSTANTIATE_TEST_SUITE_P(Emulator, EmulatorCells, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The cells are held row-major, with one vector per row, each as wide as the asked column count.
TEST(Emulator, ScreenHasTheAskedSize) {
  EmulatedScreen s = emulate("", 30, 7);
  EXPECT_EQ(s.cols, 30);
  EXPECT_EQ(s.rows, 7);
  ASSERT_EQ(s.cells.size(), 7u);
  EXPECT_EQ(s.cells[0].size(), 30u);
}

// Mode 1049 switches to the alternate buffer, and leaving it brings back the main screen's "main".
TEST(Emulator, AlternateScreenAndHiddenCursorAreReported) {
  EmulatedScreen fresh = emulate("main");
  EXPECT_FALSE(fresh.alternateBuffer);
  EXPECT_EQ(fresh.cursorHidden, 0);

  EmulatedScreen playing = emulate("main\x1b[?1049h\x1b[?25l\x1b[Hgame");
  EXPECT_TRUE(playing.alternateBuffer);
  EXPECT_EQ(playing.cursorHidden, 1);
  EXPECT_EQ(playing.rowText(0), "game");

  EmulatedScreen after = emulate("main\x1b[?1049h\x1b[?25l\x1b[Hgame\x1b[?1049l\x1b[?25h");
  EXPECT_FALSE(after.alternateBuffer);
  EXPECT_EQ(after.cursorHidden, 0);
  EXPECT_EQ(after.rowText(0), "main");
}

// ESC[5;9H is one-based, so the cursor goes to row 4, column 8 from zero; writing two characters
// moves it on to column 10.
TEST(Emulator, CursorPositionIsReported) {
  EmulatedScreen s = emulate("\x1b[5;9Hab");
  EXPECT_EQ(s.cursorRow, 4);
  EXPECT_EQ(s.cursorCol, 10);
}

// On four rows, each "\r\n" written on the bottom row scrolls up once. After line3, line4 and
// line5 are written, rows 0 to 2 hold line3 to line5 and row 3 is empty.
TEST(Emulator, LinesPastTheBottomScrollTheScreenUp) {
  std::string bytes;
  for (int i = 0; i < 6; ++i) bytes += "line" + std::to_string(i) + "\r\n";
  EmulatedScreen s = emulate(bytes, 10, 4);
  EXPECT_EQ(s.rowText(0), "line3");
  EXPECT_EQ(s.rowText(2), "line5");
  EXPECT_EQ(s.rowText(3), "");
}

// The "a" is at column 0, the wide character at 1 and 2, then ESC[1;6H puts "b" at column 5 and
// spaces at 6 and 7.
TEST(Emulator, TextReadsWideCharactersOnceAndBlanksAsSpaces) {
  EmulatedScreen s = emulate("a" + kZhong + "\x1b[1;6Hb  ");
  // text() yields the wide character once for its two cells and a space for each blank cell;
  // rowText() also drops trailing blanks, including the spaces that were actually written.
  EXPECT_EQ(s.text(0, 0, 7), "a" + kZhong + "  b ");
  EXPECT_EQ(s.rowText(0), "a" + kZhong + "  b");
}

}  // namespace
}  // namespace vm::test
