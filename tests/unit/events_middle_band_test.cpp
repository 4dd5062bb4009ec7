// The door switch, the trade cell, the rebirth teleports and the toll trap.

#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "events_fixture.h"
#include "rules/TurnEnd.h"

namespace vm::test {
namespace {

using MiddleBandEvents = EventsTest;

TEST_F(MiddleBandEvents, DoorSwitchOpensTheSpecialDoorOnScreenAndInTheMap) {
  // A wall line is put on screen at row 20 so the test can see the door at column 8 erased; "# #"
  // is columns 7 to 9 once the '=' is gone.
  con.writeAt(20, 0, gbk("#!######=#######"));
  ASSERT_TRUE(pressFrom({19, 23}, key::Right));
  EXPECT_EQ(g.player, (Cell{19, 24}));
  EXPECT_EQ(cell(19, 24), ' ');
  EXPECT_EQ(cell(20, 8), ' ');
  EXPECT_EQ(text(7, 20, 3), "# #");
  // The switch cell at column 23 is drawn blank, and the player '&' at column 24.
  EXPECT_EQ(text(23, 19, 2), " &");
  // The way from row 19 down into the room of rows 21 to 23 is open.
  placeAt({19, 8});
  // Two Downs from (19,8) pass through the opened door at (20,8) into the room.
  ASSERT_TRUE(press(key::Down));
  ASSERT_TRUE(press(key::Down));
  EXPECT_EQ(g.player, (Cell{21, 8}));
}

struct TradeCase {
  int hp;
  int expectedHp;
  bool gameOver;
};

TEST_F(MiddleBandEvents, TradeCellSellsAttackAndDefenceForFiveHundredHitPoints) {
  // The trade takes 500 hit points: 500 ends the game at 0, while 501 survives with 1.
  const TradeCase cases[] = {{800, 300, false}, {500, 0, true}, {501, 1, false}};
  for (const TradeCase& c : cases) {
    Game fresh;
    // A fresh Game for each case keeps the trade cell at (35,7) unspent.
    Session fctx{{fresh, con}, archive, [] { return 0u; }};
    fresh.HP = c.hp;
    fresh.player.row = 35;
    fresh.player.col = 6;
    ASSERT_TRUE(runRuleChain(fctx, key::Right).ran);
    EXPECT_EQ(fresh.HP, c.expectedHp);
    EXPECT_EQ(fresh.ATK, 20);
    EXPECT_EQ(fresh.DEF, 20);
    EXPECT_EQ(fresh.deathCause, DeathCause::Mechanism);
    EXPECT_EQ(fresh.at({35, 7}), ' ');
    EXPECT_EQ((turnEnd(fctx).end == Ending::GameOver), c.gameOver) << c.hp;
  }
}

TEST_F(MiddleBandEvents, TollTrapTakesAThousand) {
  // The toll takes 1000 hit points: 1000 reaches 0 and ends the game, while 1001 leaves 1.
  const TradeCase cases[] = {{1000, 0, true}, {1001, 1, false}};
  for (const TradeCase& c : cases) {
    Game fresh;
    Session fctx{{fresh, con}, archive, [] { return 0u; }};
    fresh.HP = c.hp;
    fresh.player.row = 19;
    fresh.player.col = 35;
    ASSERT_TRUE(runRuleChain(fctx, key::Left).ran);
    EXPECT_EQ(fresh.HP, c.expectedHp);
    EXPECT_EQ(fresh.deathCause, DeathCause::Mechanism);
    EXPECT_EQ(fresh.player, (Cell{19, 34}));
    EXPECT_EQ(fresh.at({19, 34}), ' ');
    EXPECT_EQ((turnEnd(fctx).end == Ending::GameOver), c.gameOver) << c.hp;
  }
}

// The mechanism is the cell stepped onto, and the target is where the player is moved to.
struct TeleportCase {
  const char* name;
  Cell from;
  int key;
  Cell mechanism;
  Cell target;
};

TEST_F(MiddleBandEvents, RebirthTeleportsKeepEveryValueAndLeaveTheTargetAlone) {
  const TeleportCase cases[] = {
      {"rebirth cell A", {33, 31}, key::Right, {33, 32}, {1, 20}},
      {"rebirth cell B", {35, 31}, key::Right, {35, 32}, {19, 30}},
      {"question-mark cell", {28, 32}, key::Down, {29, 32}, {18, 52}},
  };
  for (const TeleportCase& c : cases) {
    Game fresh;
    MemoryConsole screen;
    Session fctx{{fresh, screen}, archive, [] { return 0u; }};
    fresh.HP = 321;
    fresh.GOLD = 12;
    fresh.deathCause = killedBy('c');
    fresh.player = c.from;
    // The screen is primed with the player and the mechanism glyphs so the test can see both
    // erased.
    screen.writeAt(c.from.row, c.from.col, "&");
    screen.writeAt(c.mechanism.row, c.mechanism.col, "?");
    // A monster on the target is neither fought nor removed.
    fresh.at({c.target.row, c.target.col}) = 'a';
    ASSERT_TRUE(runRuleChain(fctx, c.key).ran) << c.name;
    EXPECT_EQ(fresh.player, c.target) << c.name;
    EXPECT_EQ(screen.screen().cell(c.target.row, c.target.col).byte, '&') << c.name;
    EXPECT_EQ(screen.screen().cell(c.from.row, c.from.col).byte, ' ') << c.name;
    EXPECT_EQ(screen.screen().cell(c.mechanism.row, c.mechanism.col).byte, ' ') << c.name;
    EXPECT_EQ(fresh.at({c.mechanism.row, c.mechanism.col}), ' ');
    // The target's map cell is left as it was, so the monster stays under the player.
    EXPECT_EQ(fresh.at({c.target.row, c.target.col}), 'a') << c.name;
    EXPECT_EQ(fresh.HP, 321);
    EXPECT_EQ(fresh.GOLD, 12);
    EXPECT_EQ(fresh.deathCause, killedBy('c'));
  }
}

TEST_F(MiddleBandEvents, SpentRebirthCellIsAnOrdinaryStep) {
  ASSERT_TRUE(pressFrom({33, 31}, key::Right));
  ASSERT_EQ(g.player, (Cell{1, 20}));
  // The mechanism cell is blank now, so the same move just steps onto it and no teleport happens.
  ASSERT_TRUE(pressFrom({33, 31}, key::Right));
  EXPECT_EQ(g.player, (Cell{33, 32}));
}

}  // namespace
}  // namespace vm::test
