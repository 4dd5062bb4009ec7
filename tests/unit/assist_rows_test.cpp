// The assist rows: the change line's text, and the rows under the game as
// the loop keeps them through a walk with a fight, a potion and a full
// redraw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "screens/AssistRows.h"
#include "screens/DangerColours.h"
#include "support/GameFixture.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

// Panel order: HP, ATK, DEF, 1号钥匙, 2号钥匙, 3号钥匙, 武器, 防具, 金钱.
struct ChangeCase {
  const char* name;
  PanelSnapshot before;
  PanelSnapshot after;
  const char* line;  // UTF-8
};

TEST(ChangeLineTest, SaysWhatChangedInThePanelsOrder) {
  const ChangeCase cases[] = {
      {"nothing", {145, 10, 10, 0, 0, 0, 0, 0, 0}, {145, 10, 10, 0, 0, 0, 0, 0, 0}, ""},
      {"a fight", {145, 10, 10, 0, 0, 0, 0, 0, 0}, {3, 10, 10, 0, 0, 0, 0, 0, 10}, "HP 145→3 (-142)  金钱 +10"},
      {"a potion", {3, 10, 10, 0, 0, 0, 0, 0, 0}, {203, 10, 10, 0, 0, 0, 0, 0, 0}, "HP 3→203 (+200)"},
      {"hit points below 0", {5, 10, 10, 0, 0, 0, 0, 0, 0}, {-30, 10, 10, 0, 0, 0, 0, 0, 0}, "HP 5→-30 (-35)"},
      {"heal talent",
       {145, 10, 10, 0, 0, 0, 0, 0, 0},
       {155, 9, 9, 0, 0, 0, 0, 0, 0},
       "HP 145→155 (+10)  ATK -1  DEF -1"},
      {"a key used and a sword taken",
       {145, 10, 10, 1, 0, 2, 0, 0, 5},
       {145, 10, 10, 0, 0, 2, 1, 0, 5},
       "1号钥匙 -1  武器 +1"},
      {"the whole range",
       {145, 10, 10, 0, 0, 0, 0, 0, -2147483647 - 1},
       {145, 10, 10, 0, 0, 0, 0, 0, 2147483647},
       "金钱 +4294967295"},
  };
  for (const ChangeCase& c : cases) EXPECT_EQ(utf8(changeLine(c.before, c.after)), c.line) << c.name;
}

// The fight's cost against the hit points the player has: nothing (or a
// gain) is green, less than all of them yellow, all of them or more red.
TEST(DangerTest, ColoursTheCostAgainstTheHitPoints) {
  struct Case {
    const char* what;
    int HP, ATK, DEF;
    char monster;
    Danger danger;
  };
  // b costs 110 hit points at ATK 10 and DEF 10 (the assist loop below).
  const Case cases[] = {
      {"b, with hit points to spare", 145, 10, 10, 'b', Danger::Bearable},
      {"b, one hit point more than it costs", 111, 10, 10, 'b', Danger::Bearable},
      {"b, exactly what it costs", 110, 10, 10, 'b', Danger::Fatal},
      {"b, less than it costs", 35, 10, 10, 'b', Danger::Fatal},
      {"a, whose strikes the defence stops", 35, 10, 100, 'a', Danger::Free},
      {"e, the attack of 999", 100000, 10, 10, 'e', Danger::Bearable},
      {"e, at the start's hit points", 100, 10, 10, 'e', Danger::Fatal},
      {"a monster the attack cannot hurt", 100000, 10, 10, 'M', Danger::Fatal},
  };
  for (const Case& c : cases) {
    Game g;
    g.HP = c.HP;
    g.ATK = c.ATK;
    g.DEF = c.DEF;
    EXPECT_EQ(dangerOf(g, *findMonster(c.monster)), c.danger) << c.what;
  }
  EXPECT_EQ(dangerColour(Danger::Free), 10);
  EXPECT_EQ(dangerColour(Danger::Bearable), 14);
  EXPECT_EQ(dangerColour(Danger::Fatal), 12);
}

// A walk from the start cell: the monster "b" right of the player, then an
// empty cell, then a potion.
class AssistLoopTest : public GameFixture {
 protected:
  void SetUp() override {
    writeArchiveFile("tf", "3");  // no talent: no poison tick between the keys
    ctx.assist = &assist;
    startUp(ctx);
    setCell(1, 21, 'b');
    setCell(1, 22, ' ');
    setCell(1, 23, '+');
  }
  // Plays the keys until the input runs out.
  void keys(const std::string& bytes) {
    con.feed(bytes);
    mainLoop(ctx);
  }
  std::string manualRow(char letter) const {
    const std::string letters = "abcdeABCDE";
    return row(kAssistFirstRow + 1 + static_cast<int>(letters.find(letter)));
  }

  AssistRows assist{con.screen()};
};

TEST_F(AssistLoopTest, KeepsTheManualAndTheLastKeysChangesUnderTheGame) {
  keys("");
  EXPECT_EQ(row(kAssistFirstRow).substr(0, 10), "怪物  HP");
  EXPECT_EQ(manualRow('b'), "b     56      24      7       2       110                    +2            86");
  EXPECT_EQ(row(kAssistChangeRow), "") << "no key yet";

  // b: 5 strikes of 24 less the defence; 110 hit points are not enough for
  // a second one.
  keys(kRight);
  EXPECT_EQ(g.HP, 35);
  EXPECT_EQ(row(kAssistChangeRow), "HP 145→35 (-110)  金钱 +2");
  EXPECT_EQ(manualRow('b'), "b     56      24      7       2       110          无法战胜  +2            86");

  keys(kRight);
  EXPECT_EQ(row(kAssistChangeRow), "") << "a step changes no value";

  keys(kRight);
  EXPECT_EQ(row(kAssistChangeRow), "HP 35→235 (+200)");
  EXPECT_EQ(manualRow('b'), "b     56      24      7       2       110                    +2            86");
}

// The monster letters the map shows take the colour of their danger, and
// change it when the values do; a cell the screen shows otherwise (a box
// over the map) is left as it is.
TEST_F(AssistLoopTest, MonsterLettersShowTheirDanger) {
  setCell(1, 25, 'b');
  fullRedraw(ctx);
  keys("");
  EXPECT_EQ(con.screen().cell(1, 21).fg, 14) << "b costs 110 of 145";
  EXPECT_EQ(con.screen().cell(1, 25).fg, 14);
  EXPECT_EQ(con.screen().cell(1, 24).fg, 7) << "the key beside it stays grey";
  EXPECT_EQ(con.screen().fg(), 7) << "the colour the game leaves set";

  keys(kRight);  // the fight: 35 hit points left
  EXPECT_EQ(g.HP, 35);
  EXPECT_EQ(con.screen().cell(1, 25).byte, 'b');
  EXPECT_EQ(con.screen().cell(1, 25).fg, 12) << "b now costs more than the player has";

  con.writeAt(1, 25, "X");  // something drawn over the map
  keys(kRight);
  EXPECT_EQ(con.screen().cell(1, 25).byte, 'X');
  EXPECT_EQ(con.screen().cell(1, 25).fg, 7);
}

TEST_F(AssistLoopTest, ComeBackAfterAFullRedrawAndNeverReachTheGamesRows) {
  keys(kRight);
  const std::vector<std::string> before = [this] {
    std::vector<std::string> rows;
    for (int r = kAssistFirstRow; r <= kAssistLastRow; ++r) rows.push_back(row(r));
    return rows;
  }();
  keys("b");  // the help screen, drawn over the map
  EXPECT_EQ(row(kAssistFirstRow + 1), before[1]);
  keys("b");  // closed: the whole screen cleared and drawn again
  for (int r = kAssistFirstRow; r <= kAssistLastRow; ++r) {
    if (r == kAssistChangeRow) continue;  // the help keys changed nothing
    EXPECT_EQ(row(r), before[static_cast<size_t>(r - kAssistFirstRow)]) << "row " << r;
  }
  EXPECT_EQ(row(kAssistChangeRow), "");
  // Rows 37 to 43, between the map and the assist rows, stay blank.
  for (int r = 37; r < kAssistFirstRow; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(AssistLoopTest, TheGameOverFieldShowsWhatTheFatalKeyCost) {
  g.HP = 20;
  keys(kRight);
  EXPECT_EQ(row(21).find("GAMEOVER") != std::string::npos, true);
  EXPECT_EQ(row(kAssistChangeRow), "HP 20→-90 (-110)  金钱 +2");
}

}  // namespace
}  // namespace vm::test
