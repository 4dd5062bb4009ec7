#include <gtest/gtest.h>

#include "game/MapSetup.h"
#include "screens/HelpScreen.h"
#include "screens/MapPrint.h"
#include "support/GameFixture.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

class HelpScreenTest : public GameFixture {
 protected:
  void SetUp() override { printMap(g, con, cellsPrintedAsWall); }

  // A line of the box between its bars, padded to the box's 118 cells.
  // (Appended: GCC 12 warns of a false overlap in "|" + ... chains.)
  static std::string boxed(const std::string& gbkLine) {
    std::string row = "|";
    row += utf8(gbkLine);
    row.append(118 - gbkLine.size(), ' ');
    row += '|';
    return row;
  }
};

// The help's text lives in one place, the help screen's own lines; the
// recorded runs hold every byte of it as shown. Here: where each line goes,
// and the lines a player reads first and last.
TEST_F(HelpScreenTest, TheBoxHoldsTheTextAndTheMonsterValues) {
  showHelp(con);
  const std::vector<std::string>& lines = helpLines();
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(row(0), std::string(120, '-'));
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(row(r), boxed(lines[static_cast<size_t>(r - 1)])) << "row " << r;
  EXPECT_EQ(row(31), std::string(120, '-'));
  // The map rows below the box disappear.
  for (int r = 32; r <= 37; ++r) EXPECT_EQ(row(r), "") << "row " << r;

  EXPECT_EQ(row(1), boxed(gbk("游戏介绍:")));
  EXPECT_EQ(row(20), boxed(gbk("各怪物战斗力:")));
  EXPECT_EQ(row(21), boxed("  a: HP=30, ATK=15, DEF=4, GOLD=1;"));
  EXPECT_EQ(row(30), boxed("  E: HP=900, ATK=1000, DEF=100, GOLD=300;"));
}

TEST_F(HelpScreenTest, OpeningChangesNoGameValue) {
  const Game before = g;
  showHelp(con);
  EXPECT_TRUE(g.sameMapAs(before));
  EXPECT_EQ(g.player.row, before.player.row);
  EXPECT_EQ(g.player.col, before.player.col);
  EXPECT_EQ(g.HP, before.HP);
}

}  // namespace
}  // namespace vm::test
