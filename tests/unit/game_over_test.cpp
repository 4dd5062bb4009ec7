/*
 * Tests showGameOver, which fills the screen with green blocks, writes GAMEOVER in light red and
 * shows a message chosen by the character code in deathCause. It also tests turnEnd, which ends
 * the game only when HP is at or below zero. Expected messages are converted to GBK to measure
 * them on screen, and the screen bytes are converted back to UTF-8 to compare.
 */
#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "rules/TurnEnd.h"
#include "screens/GameOverScreen.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

using GameOverTest = GameFixture;

// The cause code and the column and row where its first message line starts.
struct CauseCase {
  char code;
  int col;
  int row;
  const char* first;
  const char* second;  // on the next row, or nullptr
};

TEST_F(GameOverTest, EachCauseShowsItsMessageAtItsPlace) {
  const CauseCase cases[] = {
      {'?', 80, 30, "你被 机关 干掉了 ^_^", nullptr},
      {'a', 80, 30, "你被 怪物a 杀死了 ！", nullptr},
      {'e', 80, 30, "你被 怪物e 杀死了 ！", nullptr},
      {'E', 80, 30, "你被 怪物E 杀死了 ！", nullptr},
      {'2', 80, 35, "你被 自己的天赋——中毒 杀死了 ！", nullptr},
      {'0', 76, 34, "    你被 死亡之墙 杀死了 ！  ", "加油,正确的路需要你自己探索 !"},
      {'M', 76, 34, "    你被 BOOS 杀死了 ！  ", "少年,不要气馁,相信你能行!"},
  };
  for (const CauseCase& c : cases) {
    MemoryConsole screen;
    g.deathCause = static_cast<DeathCause>(c.code);
    showGameOver(g, screen);
    std::string first = gbk(c.first);
    // The byte length comes from the GBK form because the screen holds GBK bytes, not UTF-8.
    std::string shown = screen.screen().rowBytes(c.row).substr(static_cast<size_t>(c.col), first.size());
    EXPECT_EQ(utf8(shown), c.first) << c.code;
    // Message text is drawn in colour 7 over the green field.
    EXPECT_EQ(screen.screen().cell(c.row, c.col).fg, 7) << c.code;
    if (c.second) {
      std::string second = gbk(c.second);
      EXPECT_EQ(utf8(screen.screen().rowBytes(c.row + 1).substr(static_cast<size_t>(c.col), second.size())), c.second);
    }
  }
}

// Each block row is 61 blocks of two columns each, filling all 122 columns, on rows 0 to 42 except
// row 21. Rows below 42 are cleared, including text written earlier on row 50.
TEST_F(GameOverTest, FieldOfGreenBlocksWithGameoverInLightRed) {
  g.deathCause = DeathCause::None;
  con.writeAt(50, 0, "old text");
  showGameOver(g, con);
  std::string blocks;
  for (int i = 0; i < 61; ++i) blocks += "■";
  for (int r = 0; r < 43; ++r) {
    if (r == 21) continue;
    EXPECT_EQ(row(r), blocks) << r;
  }
  EXPECT_EQ(row(43), "");
  EXPECT_EQ(row(50), "");
  EXPECT_EQ(con.screen().cell(0, 0).fg, 2);
  EXPECT_EQ(con.screen().cell(42, 121).fg, 2);
  // GAMEOVER spans columns 56 to 63 of row 21 in colour 12, with a block at columns 54 and 64 on
  // either side.
  EXPECT_EQ(text(56, 21, 8), "GAMEOVER");
  EXPECT_EQ(con.screen().cell(21, 56).fg, 12);
  EXPECT_EQ(con.screen().cell(21, 63).fg, 12);
  EXPECT_EQ(text(54, 21, 2), "■");
  EXPECT_EQ(text(64, 21, 2), "■");
  EXPECT_TRUE(con.cursorHidden());
}

// Unknown codes draw no message, so rows 30, 34 and 35 stay all blocks.
TEST_F(GameOverTest, UnknownCauseShowsNoMessage) {
  for (char code : {'\0', 'x', '1'}) {
    MemoryConsole screen;
    g.deathCause = static_cast<DeathCause>(code);
    showGameOver(g, screen);
    std::string blocks;
    for (int i = 0; i < 61; ++i) blocks += "■";
    for (int r : {30, 34, 35}) EXPECT_EQ(screen.screen().rowText(r), blocks) << int(code) << " row " << r;
  }
}

struct TurnEndCase {
  int HP;
  bool ends;
};

TEST_F(GameOverTest, TurnEndEndsTheGameAtZeroAndBelowOnly) {
  // 1 and 145 keep the game running, while 0, -1 and the lowest int end it.
  const TurnEndCase cases[] = {{1, false}, {0, true}, {-1, true}, {-2147483647 - 1, true}, {145, false}};
  for (const TurnEndCase& c : cases) {
    g.HP = c.HP;
    EXPECT_EQ(turnEnd(ctx).end, c.ends ? Ending::GameOver : Ending::Running) << c.HP;
  }
}

}  // namespace
}  // namespace vm::test
