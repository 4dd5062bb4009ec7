#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "game/MapSetup.h"
#include "screens/InventoryScreen.h"
#include "screens/MapPrint.h"
#include "support/GameFixture.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

// The inventory is drawn over a printed map, as in play.
class InventoryScreenTest : public GameFixture {
 protected:
  void SetUp() override { printMap(g, con, cellsPrintedAsWall); }

  // A box row as it reads on the screen: the bar, the text from column 1
  // filled with blanks to 118 cells, the bar.
  static std::string boxed(const std::string& utf8Text) {
    return "|" + utf8Text + std::string(118 - gbk(utf8Text).size(), ' ') + "|";
  }

  void fillList(int entries) {
    for (int i = 1; i <= entries; ++i) g.qt[static_cast<size_t>(i)] = gbk("药水") + std::to_string(i);
    g.itemCount = entries;
  }

  void expectFrame() {
    EXPECT_EQ(row(0), std::string(120, '-'));
    EXPECT_EQ(row(31), std::string(120, '-'));
    for (int r = 32; r <= 37; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  }
};

const std::string kTitle = std::string(54, ' ') + "***物品栏***";

TEST_F(InventoryScreenTest, NothingCarriedAndAnEmptyList) {
  showInventory(ctx.g, ctx.con);
  expectFrame();
  EXPECT_EQ(row(1), boxed(kTitle));
  EXPECT_EQ(row(2), boxed("获得武器/防具："));
  EXPECT_EQ(row(3), boxed(" 无"));
  EXPECT_EQ(row(4), boxed("其他物品："));
  EXPECT_EQ(row(5), boxed(" 无"));
  // The map under the box is gone.
  for (int r = 6; r <= 30; ++r) EXPECT_EQ(row(r), boxed("")) << "row " << r;
}

TEST_F(InventoryScreenTest, OnlyAGoldShield) {
  g.jd = 1;
  showInventory(ctx.g, ctx.con);
  EXPECT_EQ(row(3), boxed(" V [金盾] ： ATK+5  DEF+50    拥有1个"));
  EXPECT_EQ(row(4), boxed("其他物品："));
  EXPECT_EQ(row(5), boxed(" 无"));
  EXPECT_EQ(row(6), boxed(""));
}

TEST_F(InventoryScreenTest, TwoHolySwords) {
  g.sj = 2;
  showInventory(ctx.g, ctx.con);
  EXPECT_EQ(row(3), boxed(" U [圣剑] ： ATK+100 DEF+10   拥有2个"));
  EXPECT_EQ(row(4), boxed("其他物品："));
}

TEST_F(InventoryScreenTest, AListOfFortyShowsWhatFitsUpToRow30) {
  fillList(40);
  showInventory(ctx.g, ctx.con);
  expectFrame();
  EXPECT_EQ(row(3), boxed(" 无"));
  EXPECT_EQ(row(4), boxed("其他物品："));
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(row(4 + i), boxed("药水" + std::to_string(i))) << "entry " << i;
}

TEST_F(InventoryScreenTest, AllSixKindsAndThirtyEntries) {
  g.tj = 1;
  g.jj = 2;
  g.sj = 3;
  g.td = 4;
  g.jd = 5;
  g.sd = 6;
  fillList(30);
  showInventory(ctx.g, ctx.con);
  expectFrame();
  EXPECT_EQ(row(2), boxed("获得武器/防具："));
  EXPECT_EQ(row(3), boxed(" U [铁剑] ： ATK+10  DEF+1    拥有1个"));
  EXPECT_EQ(row(4), boxed(" V [金剑] ： ATK+50  DEF+5    拥有2个"));
  EXPECT_EQ(row(5), boxed(" U [圣剑] ： ATK+100 DEF+10   拥有3个"));
  EXPECT_EQ(row(6), boxed(" U [铁盾] ： ATK+1  DEF+10    拥有4个"));
  EXPECT_EQ(row(7), boxed(" V [金盾] ： ATK+5  DEF+50    拥有5个"));
  EXPECT_EQ(row(8), boxed(" U [圣盾] ： ATK+10 DEF+100   拥有6个"));
  EXPECT_EQ(row(9), boxed("其他物品："));
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(row(9 + i), boxed("药水" + std::to_string(i))) << "entry " << i;
}

TEST_F(InventoryScreenTest, CountsAtTheTopOfTheRangeAreShownWhole) {
  g.tj = g.jj = g.sj = g.td = g.jd = g.sd = INT_MAX;
  showInventory(ctx.g, ctx.con);
  EXPECT_EQ(row(3), boxed(" U [铁剑] ： ATK+10  DEF+1    拥有2147483647个"));
  EXPECT_EQ(row(8), boxed(" U [圣盾] ： ATK+10 DEF+100   拥有2147483647个"));
}

TEST_F(InventoryScreenTest, TheScreenChangesNoGameValue) {
  g.sj = 2;
  fillList(3);
  const Game before = g;
  showInventory(ctx.g, ctx.con);
  EXPECT_TRUE(g.sameMapAs(before));
  EXPECT_EQ(g.sj, 2);
  EXPECT_EQ(g.itemCount, 3);
  EXPECT_EQ(g.inventoryOpen, 0);  // the flag is the key handler's
}

// ---- Unusual counts and list lengths at the box's edges ----

// The six inventory lines as the screen shows them, in the order of the
// counters tj, jj, sj, td, jd, sd.
const char* const kEquipmentLines[] = {
    " U [铁剑] ： ATK+10  DEF+1    拥有", " V [金剑] ： ATK+50  DEF+5    拥有", " U [圣剑] ： ATK+100 DEF+10   拥有",
    " U [铁盾] ： ATK+1  DEF+10    拥有", " V [金盾] ： ATK+5  DEF+50    拥有", " U [圣盾] ： ATK+10 DEF+100   拥有",
};
int Game::*const kCounters[] = {&Game::tj, &Game::jj, &Game::sj, &Game::td, &Game::jd, &Game::sd};

// Any count but zero has its line, a negative one too.
TEST_F(InventoryScreenTest, EveryKindShowsItsLineForOneTheLargestCountAndMinusOne) {
  for (int count : {1, INT_MAX, -1}) {
    for (size_t kind = 0; kind < 6; ++kind) {
      SCOPED_TRACE(std::string(kEquipmentLines[kind]) + std::to_string(count));
      g = Game{};
      g.*kCounters[kind] = count;
      showInventory(ctx.g, ctx.con);
      EXPECT_EQ(row(3), boxed(kEquipmentLines[kind] + std::to_string(count) + "个"));
      EXPECT_EQ(row(4), boxed("其他物品："));
      EXPECT_EQ(row(5), boxed(" 无"));
      EXPECT_EQ(row(6), boxed(""));
    }
  }
}

struct ListEdgeCase {
  int kinds;    // equipment kinds carried, one each, from the iron sword on
  int entries;  // entries stored in the list
  int total;    // what itemCount claims
  int shown;    // entries that fit above the box's bottom line
};

TEST_F(InventoryScreenTest, TheListShowsWhatFitsUpToTheLastRowOfTheBox) {
  const ListEdgeCase cases[] = {
      {0, 1, 1, 1},      {0, 25, 25, 25},       {0, 26, 26, 26},   {0, 27, 27, 26}, {0, 100, 100, 26},
      {0, 100, 101, 26}, {0, 100, INT_MAX, 26}, {1, 26, 26, 26},   {1, 27, 27, 26}, {6, 20, 20, 20},
      {6, 21, 21, 21},   {6, 22, 22, 21},       {6, 100, 100, 21},
  };
  for (const ListEdgeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kinds) + " kinds, " + std::to_string(c.entries) + " entries, itemCount " +
                 std::to_string(c.total));
    g = Game{};
    for (int k = 0; k < c.kinds; ++k) g.*kCounters[k] = 1;
    fillList(c.entries);
    g.itemCount = c.total;
    showInventory(ctx.g, ctx.con);
    expectFrame();
    // " 无" stands in for no equipment on the same one row a single kind takes.
    const int heading = 3 + std::max(c.kinds, 1);
    EXPECT_EQ(row(heading), boxed("其他物品："));
    for (int i = 1; i <= c.shown; ++i) EXPECT_EQ(row(heading + i), boxed("药水" + std::to_string(i))) << "entry " << i;
    for (int r = heading + c.shown + 1; r <= 30; ++r) EXPECT_EQ(row(r), boxed("")) << "row " << r;
  }
}

// A negative total shows neither entries nor " 无".
TEST_F(InventoryScreenTest, ANegativeListTotalShowsAnEmptyList) {
  fillList(3);
  g.itemCount = -1;
  showInventory(ctx.g, ctx.con);
  expectFrame();
  EXPECT_EQ(row(4), boxed("其他物品："));
  for (int r = 5; r <= 30; ++r) EXPECT_EQ(row(r), boxed("")) << "row " << r;
}

struct ItemLineCase {
  const char* label;
  std::string line;   // GBK, as the archive holds it
  std::string shown;  // GBK
};

// An item line stops at the box's right bar whatever its length, in whole
// characters; a line that fits shows whole. The list keeps the line as it is.
TEST_F(InventoryScreenTest, ItemLinesAreClippedInsideTheBox) {
  const ItemLineCase cases[] = {
      {"empty", "", ""},
      {"118 cells exactly", std::string(116, 'a') + gbk("药"), std::string(116, 'a') + gbk("药")},
      {"one cell over", std::string(119, 'b'), std::string(118, 'b')},
      {"a double-byte character across the bar", std::string(117, 'c') + gbk("药水"), std::string(117, 'c')},
      {"ten megabytes", std::string(10 << 20, 'd'), std::string(118, 'd')},
  };
  for (const ItemLineCase& c : cases) {
    SCOPED_TRACE(c.label);
    g = Game{};
    g.qt[1] = c.line;
    g.qt[2] = gbk("钥匙");
    g.itemCount = 2;
    showInventory(ctx.g, ctx.con);
    expectFrame();
    EXPECT_EQ(row(5), boxed(utf8(c.shown)));
    EXPECT_EQ(row(6), boxed("钥匙"));
    for (int r = 7; r <= 30; ++r) EXPECT_EQ(row(r), boxed("")) << "row " << r;
    EXPECT_EQ(g.qt[1], c.line);
  }
}

// ---- end of unusual counts and list lengths ----

}  // namespace
}  // namespace vm::test
