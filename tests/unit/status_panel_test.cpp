#include <gtest/gtest.h>

#include "console/MemoryConsole.h"
#include "screens/StatusPanel.h"
#include "support/GameFixture.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

using StatusPanelTest = GameFixture;

TEST_F(StatusPanelTest, FreshGameShowsEveryRowOverItsTemplate) {
  g.HP = 145;
  drawStatusPanel(g, con);
  EXPECT_EQ(row(1), "| -[蓝名]");
  EXPECT_EQ(row(2), "| HP:145          |");
  EXPECT_EQ(row(3), "| ATK:10          |");
  EXPECT_EQ(row(4), "| DEF:10          |");
  EXPECT_EQ(row(5), "| 1号钥匙:0       |");
  EXPECT_EQ(row(6), "| 2号钥匙:0       |");
  EXPECT_EQ(row(7), "| 3号钥匙:0       |");
  EXPECT_EQ(row(8), "| 武器:0个");
  EXPECT_EQ(row(9), "| 防具:0个");
  EXPECT_EQ(row(10), "| 金钱:0          |");
}

struct NameCase {
  int ks;
  const char* shown;
  int colour;  // of the suffix; -1: no name shown
};

TEST_F(StatusPanelTest, NameColourAndSuffixFollowKs) {
  const NameCase cases[] = {
      {-1, "| 勇者-[红名]", 4}, {0, "| 勇者-[蓝名]", 1}, {1, "| 勇者-[紫名]", 5}, {2, "|", -1}, {-2, "|", -1},
  };
  for (const NameCase& c : cases) {
    MemoryConsole screen;
    g.name = gbk("勇者");
    g.ks = c.ks;
    drawStatusPanel(g, screen);
    EXPECT_EQ(screen.screen().rowText(1), c.shown) << c.ks;
    EXPECT_EQ(screen.screen().cell(1, 0).fg, 7);
    if (c.colour >= 0) {
      EXPECT_EQ(screen.screen().cell(1, 2).fg, c.colour) << c.ks;
      EXPECT_EQ(screen.screen().cell(1, 7).fg, c.colour) << c.ks;
    }
    // Light grey again for everything after the name.
    EXPECT_EQ(screen.screen().fg(), 7);
    EXPECT_EQ(screen.screen().cell(2, 0).fg, 7);
  }
}

struct NameClipCase {
  const char* label;
  std::string name;   // GBK
  std::string shown;  // GBK
};

// The name stops short of the panel's right border (column 18) whatever
// its length, in whole characters; a name that fits shows whole.
TEST_F(StatusPanelTest, TheNameIsClippedBeforeThePanelsBorder) {
  const NameClipCase cases[] = {
      {"empty", "", ""},
      {"nine cells exactly", "abcdefghi", "abcdefghi"},
      {"nine cells with double-byte characters", gbk("勇者勇者") + "a", gbk("勇者勇者") + "a"},
      {"one cell over", "abcdefghij", "abcdefghi"},
      {"a double-byte character across the border", "abcdefgh" + gbk("勇者"), "abcdefgh"},
      {"ten megabytes", std::string(10 << 20, 'n'), std::string(9, 'n')},
  };
  const std::string mapRow = "|                 |   map";
  for (const NameClipCase& c : cases) {
    EXPECT_EQ(shownName(c.name), c.shown) << c.label;
    MemoryConsole screen;
    screen.writeAt(1, 0, mapRow);
    g.name = c.name;
    drawStatusPanel(g, screen);
    // What the panel wrote, then the map from the column after the suffix.
    const std::string expected = "| " + utf8(c.shown) + "-[蓝名]" + mapRow.substr(2 + c.shown.size() + 7);
    EXPECT_EQ(screen.screen().rowText(1), expected) << c.label;
    EXPECT_EQ(screen.screen().rowText(11), "") << c.label;  // nothing wrapped below the panel
  }
}

TEST_F(StatusPanelTest, CountsWithoutTemplateLeaveOldCellsBehindAShorterNumber) {
  g.Weapons = 100;
  g.Armor = 10;
  drawStatusPanel(g, con);
  g.Weapons = 5;
  g.Armor = 5;
  drawStatusPanel(g, con);
  EXPECT_EQ(row(8), "| 武器:5个个");
  // Half of the old "个" was overwritten: its other half shows blank.
  EXPECT_EQ(row(9), "| 防具:5个");
  EXPECT_EQ(con.screen().cell(9, 10).byte, ' ');
}

TEST_F(StatusPanelTest, TemplatedRowsClearOldDigits) {
  g.GOLD = 123456;
  drawStatusPanel(g, con);
  g.GOLD = 7;
  drawStatusPanel(g, con);
  EXPECT_EQ(row(10), "| 金钱:7          |");
}

TEST_F(StatusPanelTest, NegativeValuesShowTheirSign) {
  g.HP = -10;
  drawStatusPanel(g, con);
  EXPECT_EQ(row(2), "| HP:-10          |");
}

}  // namespace
}  // namespace vm::test
