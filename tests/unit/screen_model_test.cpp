/*
 * Tests the grid of cells the renderer draws from. Each cell holds a byte, a colour and whether it
 * is a single cell or the lead or trail half of a GBK double-byte character. Writes wrap at the
 * last column, scroll past the last row, drop text off the grid and turn control or invalid bytes
 * into "?". Each row records the span of columns that changed since `forgetChanges`, and
 * `change(row)` reads it.
 */
#include <gtest/gtest.h>

#include "console/ScreenModel.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

TEST(ScreenModelTest, DoubleByteCharacterFillsTwoCells) {
  ScreenModel s(10, 3);
  s.write(gbk("a■b"));
  EXPECT_EQ(s.cell(0, 1).half, ScreenModel::Half::Lead);
  EXPECT_EQ(s.cell(0, 2).half, ScreenModel::Half::Trail);
  EXPECT_EQ(s.cell(0, 3).byte, 'b');
  EXPECT_EQ(s.rowText(0), "a■b");
}

// "中文" fills columns 0-1 and 2-3: "x" at column 1 blanks column 0, giving " x文"; "y" at column 2
// blanks column 3, a Single blank.
TEST(ScreenModelTest, OverwritingEitherHalfBlanksTheOther) {
  ScreenModel s(10, 3);
  s.write(gbk("中文"));
  s.moveTo(0, 1);
  s.write("x");
  EXPECT_EQ(s.rowText(0), " x文");
  s.moveTo(0, 2);
  s.write("y");
  EXPECT_EQ(s.rowText(0), " xy");
  EXPECT_EQ(s.cell(0, 3).byte, ' ');
  EXPECT_EQ(s.cell(0, 3).half, ScreenModel::Half::Single);
}

TEST(ScreenModelTest, ControlAndInvalidBytesShowAsQuestionMarks) {
  ScreenModel s(10, 3);
  // The explicit length of 8 keeps every byte: ESC, 0x80 and 0xFF each become "?", while "[2J"
  // stays as printable text.
  s.write(std::string("a\x1b[2Jb\x80\xff", 8));
  EXPECT_EQ(s.rowText(0), "a?[2Jb??");
}

TEST(ScreenModelTest, LineEndAfterAFullRowMovesDownOnce) {
  ScreenModel s(4, 3);
  // "abcd" fills all four columns and the cursor waits at the row's end, so "\n" moves down one
  // row, not two.
  s.write("abcd\nef");
  EXPECT_EQ(s.rowText(0), "abcd");
  EXPECT_EQ(s.rowText(1), "ef");
}

TEST(ScreenModelTest, TextPastTheLastColumnWraps) {
  ScreenModel s(4, 3);
  s.write("abcdef");
  EXPECT_EQ(s.rowText(1), "ef");
  s.clear();
  s.write("abc");
  // One column is left after "abc", so the two-cell character moves whole to the next row.
  s.write(gbk("中"));  // does not fit in the one cell left
  EXPECT_EQ(s.rowText(0), "abc");
  EXPECT_EQ(s.rowText(1), "中");
}

TEST(ScreenModelTest, WritingBelowTheLastRowScrolls) {
  ScreenModel s(4, 2);
  s.write("a\nb\nc");
  EXPECT_EQ(s.rowText(0), "b");
  EXPECT_EQ(s.rowText(1), "c");
}

TEST(ScreenModelTest, TextAtAPositionOffTheGridIsDropped) {
  ScreenModel s(4, 2);
  // Column -1 and, below, row 5 of a two-row grid both lie off the grid.
  s.moveTo(0, -1);
  s.write("abc");
  s.moveTo(5, 0);
  s.write("abc");
  EXPECT_EQ(s.rowText(0), "");
  EXPECT_EQ(s.rowText(1), "");
}

TEST(ScreenModelTest, ClearUsesTheCurrentColourAndHomes) {
  ScreenModel s(4, 2);
  s.write("ab");
  s.setColor(2, 0);
  s.clear();
  // Cell (1, 3) was never written, yet it takes foreground 2 from the clear.
  EXPECT_EQ(s.cell(1, 3).fg, 2);
  EXPECT_EQ(s.col(), 0);
  EXPECT_EQ(s.row(), 0);
  EXPECT_EQ(s.rowText(0), "");
}

TEST(ScreenModelTest, CellsTakeTheColourOfTheirWrite) {
  ScreenModel s(6, 1);
  s.write("a");
  s.setColor(1, 0);
  s.write("b");
  EXPECT_EQ(s.cell(0, 0).fg, 7);
  EXPECT_EQ(s.cell(0, 1).fg, 1);
}

// What a write changes, as the renderer sees it: the columns of the row whose
// cells now differ. The game writes its panel again after every key, and a
// cell written with what it holds must not count.
TEST(ScreenModelTest, OnlyCellsThatDifferCountAsChanged) {
  struct Case {
    const char* name;
    const char* before;
    int col;
    const char* after;
    int fg;
    int first;  // first > last: no change
    int last;
  };
  // "中" and "主" share their lead byte, so only column 1 differs: 1..1. Overwriting column 1 also
  // blanks column 0: 0..1.
  const Case cases[] = {
      {"same text", "| HP:145 |", 0, "| HP:145 |", 7, 1, 0},
      {"one digit", "| HP:145 |", 0, "| HP:146 |", 7, 7, 7},
      {"same text, other colour", "ab", 0, "ab", 2, 0, 1},
      {"same character", "中文", 0, "中", 7, 1, 0},
      {"character with the same first byte", "中文", 0, "主", 7, 1, 1},
      {"second half overwritten", "中文", 1, "x", 7, 0, 1},
      {"first half overwritten", "中文", 2, "x", 7, 2, 3},
  };
  for (const Case& c : cases) {
    ScreenModel s(10, 2);
    s.write(gbk(c.before));
    // Only the second write should count as a change.
    s.forgetChanges();
    s.setColor(c.fg, 0);
    s.moveTo(0, c.col);
    s.write(gbk(c.after));
    const ScreenModel::RowChange change = s.change(0);
    EXPECT_EQ(change.any(), c.first <= c.last) << c.name;
    if (c.first <= c.last) {
      EXPECT_EQ(change.first, c.first) << c.name;
      EXPECT_EQ(change.last, c.last) << c.name;
    }
    EXPECT_FALSE(s.change(1).any()) << c.name;
  }
}

// Clearing and scrolling mark every row changed across its full width, columns 0..3.
TEST(ScreenModelTest, ClearAndScrollingChangeEveryRow) {
  ScreenModel s(4, 2);
  s.forgetChanges();
  s.clear();
  for (int r = 0; r < 2; ++r) EXPECT_EQ(s.change(r).first, 0);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(s.change(r).last, 3);
  s.forgetChanges();
  s.write("a\nb\nc");
  for (int r = 0; r < 2; ++r) EXPECT_EQ(s.change(r).first, 0);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(s.change(r).last, 3);
}

}  // namespace
}  // namespace vm::test
