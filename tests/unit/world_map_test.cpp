/*
 * Checks the world map the GameFixture builds and prints: each row's byte layout, the bytes of
 * named cells, what applyStartupPatch changes, how printMap hides or keeps cells and draws walls
 * over open ones, and when fullRedraw refills the key room. Every test works on the fixture's game
 * `g`, console `con` and context `ctx` through its helpers; `cell` and `setCell` take row then
 * column, `text` takes column, row and length.
 */
#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "game/MapSetup.h"
#include "screens/MapPrint.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

using WorldMapTest = GameFixture;

TEST_F(WorldMapTest, EveryRowHas119CellsAndTwoZeroBytes) {
  for (int r = 0; r < kRows; ++r) {
    // The view covers the whole row of kRowBytes, so the NUL bytes after the cells are in it.
    std::string_view row(g.mapRow(r).data(), kRowBytes);
    // The first NUL must sit at kCols, so no cell before it holds a NUL.
    EXPECT_EQ(row.find('\0'), static_cast<size_t>(kCols)) << "row " << r;
    EXPECT_EQ(row[119], '\0');
    EXPECT_EQ(row[120], '\0');
  }
}

struct NamedCell {
  int row;
  int col;
  char expected;
};

TEST_F(WorldMapTest, NamedCellsHoldWhatTheWorldSays) {
  const NamedCell cells[] = {
      {28, 83, 'M'}, {1, 31, '?'},  {1, 98, '?'},  {10, 21, '?'},  {7, 20, '='},   {9, 20, '='},   {27, 32, '#'},
      {28, 32, '#'}, {28, 81, '|'}, {28, 82, '?'}, {29, 83, '?'},  {19, 24, '?'},  {35, 7, '?'},   {33, 32, '?'},
      {35, 32, '?'}, {29, 32, '?'}, {19, 34, '?'}, {35, 117, '?'}, {35, 111, '?'}, {34, 111, '?'}, {33, 111, '?'},
      {33, 39, '?'}, {33, 41, '?'}, {32, 34, '?'}, {30, 110, '?'}, {34, 75, '?'},  {31, 113, '('}, {17, 51, '#'},
      {21, 39, '?'}, {21, 45, '?'}, {21, 75, '?'}, {21, 81, '?'},  {26, 34, '?'},  {24, 34, '?'},  {22, 34, '?'},
      {27, 34, 'E'}, {1, 20, ' '},  {5, 62, 'c'},  {20, 8, '='},   {10, 30, '('},  {25, 105, '0'}, {27, 106, '0'},
  };
  // The message names the row and column that failed.
  for (const NamedCell& c : cells) EXPECT_EQ(cell(c.row, c.col), c.expected) << c.row << "," << c.col;
}

// Eleven cells: one at row 5, six plus one on row 1, three on row 10.
TEST_F(WorldMapTest, StartupPatchRaisesHitPointsAndSetsElevenCells) {
  applyStartupPatch(g);
  EXPECT_EQ(g.HP, 145);
  EXPECT_EQ(cell(5, 62), 'b');
  for (int c : {86, 87, 88, 94, 95, 96}) EXPECT_EQ(cell(1, c), 'b') << c;
  EXPECT_EQ(cell(1, 91), '+');
  for (int c : {26, 27, 28}) EXPECT_EQ(cell(10, c), '+') << c;
  // The passages of column 32 are open, though printed as walls.
  EXPECT_EQ(cell(27, 32), ' ');
  EXPECT_EQ(cell(28, 32), ' ');
  // The map says open while printedAsWall says wall, so what is printed there is not the map byte.
  EXPECT_TRUE(printedAsWall(g, {27, 32}));
}

TEST_F(WorldMapTest, MapPrintHidesDeathWallsButNotTheShopPrices) {
  printMap(g, con, cellsPrintedAsWall);
  EXPECT_EQ(row(0), utf8(std::string(g.mapRow(0))));
  // "B:10" of the question box loses its 0.
  EXPECT_EQ(text(86, 10, 5), "B:1  ");
  // The map still holds the '0' that the print left blank.
  EXPECT_EQ(cell(10, 89), '0');
  // The shop prices keep their "00".
  EXPECT_EQ(text(104, 25, 3), "300");
  EXPECT_EQ(text(104, 26, 3), "200");
  EXPECT_EQ(text(104, 27, 3), "100");
  // The death-wall field of rows 29 to 35 is invisible.
  EXPECT_EQ(text(86, 29, 4), "    ");
  EXPECT_EQ(cell(29, 87), '0');
  // Each row ends with a line end: output continues on row 37.
  EXPECT_EQ(con.screen().row(), 37);
  EXPECT_EQ(con.screen().col(), 0);
}

// The passages are opened and the door flag set, so the print draws walls from the overlays alone
// while the map bytes stay blank.
TEST_F(WorldMapTest, OverlaysShowWallsOverOpenPassages) {
  g.at({27, 32}) = ' ';
  g.at({28, 32}) = ' ';
  g.keyRoomDoorShownAsWall = 1;
  for (int c = 20; c <= 22; ++c) setCell(7, c, ' ');
  printMap(g, con, cellsPrintedAsWall);
  EXPECT_EQ(text(32, 27, 1), "#");
  EXPECT_EQ(text(32, 28, 1), "#");
  EXPECT_EQ(text(20, 7, 3), "###");
  EXPECT_EQ(cell(27, 32), ' ');
  EXPECT_EQ(cell(28, 32), ' ');
  EXPECT_EQ(cell(7, 21), ' ');
}

// Without keyRoomDoorShownAsWall the door cells print their own '=' bytes.
TEST_F(WorldMapTest, UpperDoorIsNoOverlayBeforeItOpens) {
  printMap(g, con, cellsPrintedAsWall);
  EXPECT_EQ(text(20, 7, 3), "===");
  EXPECT_FALSE(printedAsWall(g, {7, 20}));
}

TEST_F(WorldMapTest, KeyRoomIsRefilledByAFullRedrawOnlyWhileArmed) {
  g.tf = 3;
  fullRedraw(ctx);
  EXPECT_EQ(cell(7, 24), ' ');
  g.keyRoomArmed = true;
  fullRedraw(ctx);
  // Ten bytes are read straight from the map, so the cells of a row must lie next to each other in
  // memory.
  EXPECT_EQ(std::string(&g.at({7, 24}), 10), "1C1C1C1C1?");
  EXPECT_EQ(std::string(&g.at({8, 24}), 10), "C2C2C2C2C2");
}

}  // namespace
}  // namespace vm::test
