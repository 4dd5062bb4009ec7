// The halving trap, the exchange cell and the key room.

#include <gtest/gtest.h>

#include <climits>

#include "app/GameLoop.h"
#include "events_fixture.h"
#include "game/MapSetup.h"
#include "rules/TurnEnd.h"

namespace vm::test {
namespace {

using UpperBandEvents = EventsTest;

// Each panel value is halved toward zero: 11 gives 5, -3 gives -1 rather than -2, 7 gives 3 and -1
// gives 0.
TEST_F(UpperBandEvents, HalvingTrapHalvesThePanelValuesTowardZero) {
  g.HP = 100;
  g.ATK = 11;
  g.DEF = -3;
  g.GOLD = 7;
  g.FirstKey = 1;
  g.SecondKey = 2;
  g.ThirdKey = 5;
  g.Weapons = 3;
  g.Armor = -1;
  g.tj = 3;
  g.sd = 1;
  ASSERT_TRUE(pressFrom({1, 30}, key::Right));
  EXPECT_EQ(g.HP, 50);
  EXPECT_EQ(g.ATK, 5);
  EXPECT_EQ(g.DEF, -1);
  EXPECT_EQ(g.GOLD, 3);
  EXPECT_EQ(g.FirstKey, 0);
  EXPECT_EQ(g.SecondKey, 1);
  EXPECT_EQ(g.ThirdKey, 2);
  EXPECT_EQ(g.Weapons, 1);
  EXPECT_EQ(g.Armor, 0);
  // The fight bonuses stay whole.
  EXPECT_EQ(g.tj, 3);
  EXPECT_EQ(g.sd, 1);
  // The trap sets the mechanism cause even though HP stays well above zero.
  EXPECT_EQ(g.deathCause, DeathCause::Mechanism);
  EXPECT_EQ(g.player, (Cell{1, 31}));
  EXPECT_EQ(cell(1, 31), ' ');
  // Columns 30 and 31 of row 1: the cell the player left, drawn blank, then the player mark on the
  // trap cell.
  EXPECT_EQ(text(30, 1, 2), " &");
}

// Halving 1 toward zero gives 0, and turnEnd ends the game at 0 with the mechanism cause.
TEST_F(UpperBandEvents, HalvingTrapOnOneHitPointEndsTheGameWithTheMechanismCause) {
  g.HP = 1;
  ASSERT_TRUE(pressFrom({1, 30}, key::Right));
  EXPECT_EQ(g.HP, 0);
  EXPECT_EQ(turnEnd(ctx).end, Ending::GameOver);
  EXPECT_EQ(g.deathCause, DeathCause::Mechanism);
}

// The trap cell is blank after the first step, so stepping off and back in is an ordinary move and
// HP stays at 50.
TEST_F(UpperBandEvents, HalvingTrapFiresOnceFromTheStartRow) {
  g.HP = 100;
  ASSERT_TRUE(pressFrom({1, 30}, key::Right));
  ASSERT_TRUE(press(key::Left));
  ASSERT_TRUE(press(key::Right));
  EXPECT_EQ(g.HP, 50);
}

// The talent in force before the exchange, the HP before it and the HP expected after it.
struct ExchangeCase {
  int tf;
  int hp;
  int expectedHp;
};

TEST_F(UpperBandEvents, ExchangeCellTradesEverythingForTenfoldHitPoints) {
  // Poison is applied before the tenfold: 100 - 93 = 7 gives 70, and 50 - 93 = -43 gives -430.
  // Other talents multiply straight away. The last case expects the bottom of the int range rather
  // than a wrap.
  const ExchangeCase cases[] = {
      {0, 100, 1000},
      {-1, 100, 1000},
      {2, 100, 70},  // poison first costs 93
      {2, 93, 0},
      {2, 50, -430},
      {1, 300000000, INT_MAX},  // tenfold beyond the range stops at its top
      {2, INT_MIN + 5, INT_MIN},
  };
  for (const ExchangeCase& c : cases) {
    Game fresh;
    Session fctx{{fresh, con}, archive, [] { return 0u; }};
    fresh.tf = c.tf;
    fresh.HP = c.hp;
    // Starting values that show the trade: ATK and DEF gain 5 each, keys, weapons, armor and gold
    // go to 0, and tj and jd stay as they are.
    fresh.ATK = 20;
    fresh.DEF = 30;
    fresh.FirstKey = fresh.SecondKey = fresh.ThirdKey = 2;
    fresh.Weapons = fresh.Armor = 4;
    fresh.GOLD = 77;
    fresh.tj = 1;
    fresh.jd = 2;
    fresh.deathCause = killedBy('a');
    fresh.player.row = 1;
    fresh.player.col = 97;
    ASSERT_TRUE(runRuleChain(fctx, key::Right).ran);
    EXPECT_EQ(fresh.HP, c.expectedHp) << "tf " << c.tf << " HP " << c.hp;
    EXPECT_EQ(fresh.ATK, 25);
    EXPECT_EQ(fresh.DEF, 35);
    for (int v : {fresh.FirstKey, fresh.SecondKey, fresh.ThirdKey, fresh.Weapons, fresh.Armor, fresh.GOLD}) {
      EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(fresh.tj, 1);
    EXPECT_EQ(fresh.jd, 2);
    EXPECT_EQ(fresh.deathCause, killedBy('a')) << "no cause code of its own";
    // The exchange cell is spent after one use.
    EXPECT_EQ(fresh.at({1, 98}), ' ');
  }
}

// Row 0 opens at columns 31 to 33, while columns 30 and 34 stay walls.
TEST_F(UpperBandEvents, ExchangeCellOpensTheTopBorderAboveTheHalvingTrapUnseen) {
  ASSERT_TRUE(pressFrom({1, 97}, key::Right));
  for (int c = 31; c <= 33; ++c) EXPECT_EQ(cell(0, c), ' ') << c;
  EXPECT_EQ(cell(0, 30), '#');
  EXPECT_EQ(cell(0, 34), '#');
  // Around the wall of column 32 by the border row, then down into the trap.
  g.HP = 40;
  placeAt({1, 33});
  ASSERT_TRUE(press(key::Up));
  ASSERT_TRUE(press(key::Left));
  ASSERT_TRUE(press(key::Left));
  EXPECT_EQ(g.HP, 40);
  ASSERT_TRUE(press(key::Down));
  EXPECT_EQ(g.HP, 20);
  EXPECT_EQ(g.player, (Cell{1, 31}));
}

// 90 - 93 = -3 and tenfold gives -30, which ends the game. The exchange sets no cause, so the
// earlier cause stays.
TEST_F(UpperBandEvents, ExchangeCellWithPoisonAndLittleHitPointsEndsWithTheCauseInForce) {
  g.tf = 2;
  g.HP = 90;
  g.deathCause = killedBy('b');
  ASSERT_TRUE(pressFrom({1, 97}, key::Right));
  EXPECT_EQ(g.HP, -30);
  EXPECT_TRUE((turnEnd(ctx).end == Ending::GameOver));
  EXPECT_EQ(g.deathCause, killedBy('b'));
}

// takeSwitch fires the key-room switch from the east. helpOpenAndClose presses B twice, opening
// and then closing help so the map is redrawn. Their ASSERTs abort only the helper, not the
// calling test.
class KeyRoom : public EventsTest {
 protected:
  void takeSwitch() {
    ASSERT_TRUE(pressFrom({10, 22}, key::Left));
    ASSERT_EQ(g.keyRoomArmed, 1);
  }
  void helpOpenAndClose() {
    dispatchKey(ctx, key::B);
    dispatchKey(ctx, key::B);
    ASSERT_EQ(g.helpOpen, 0);
  }
};

// The switch draws the key pattern on rows 7 and 8 at columns 24 to 33. It opens the lower door
// (row 9, columns 20 to 22) while the upper door on row 7 stays '=', and it costs no HP.
TEST_F(KeyRoom, SwitchDrawsThePatternOpensTheLowerDoorAndArmsTheRoom) {
  g.HP = 100;
  ASSERT_TRUE(pressFrom({10, 22}, key::Left));
  EXPECT_EQ(g.player, (Cell{10, 21}));
  EXPECT_EQ(cell(10, 21), ' ');
  EXPECT_EQ(text(24, 7, 10), "1C1C1C1C1?");
  EXPECT_EQ(text(24, 8, 10), "C2C2C2C2C2");
  EXPECT_EQ(text(20, 9, 3), "   ");
  EXPECT_EQ(text(21, 10, 2), "& ");
  EXPECT_EQ(g.keyRoomArmed, 1);
  EXPECT_EQ(g.keyRoomDoorShownAsWall, 0);
  EXPECT_EQ(g.HP, 100);
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(cell(9, c), ' ');
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(cell(7, c), '=');
  const std::string row7 = "1C1C1C1C1?";
  const std::string row8 = "C2C2C2C2C2";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(cell(7, 24 + i), row7[static_cast<size_t>(i)]);
    EXPECT_EQ(cell(8, 24 + i), row8[static_cast<size_t>(i)]);
  }
}

// The exit pays 500 HP (100 to 600), opens the upper door on row 7, disarms the room and marks its
// door to be shown as wall.
TEST_F(KeyRoom, ExitOpensTheUpperDoorForGoodAndPaysFiveHundred) {
  takeSwitch();
  g.HP = 100;
  setCell(8, 33, ' ');  // the "2" below the exit already taken
  ASSERT_TRUE(pressFrom({8, 33}, key::Up));
  EXPECT_EQ(g.player, (Cell{7, 33}));
  EXPECT_EQ(cell(7, 33), ' ');
  EXPECT_EQ(text(20, 7, 3), "   ");
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(cell(7, c), ' ');
  EXPECT_EQ(g.keyRoomArmed, 0);
  EXPECT_EQ(g.keyRoomDoorShownAsWall, 1);
  EXPECT_EQ(g.HP, 600);
  EXPECT_EQ(g.deathCause, DeathCause::None);
}

// The exit is blank after it fires, so stepping back onto it pays nothing more.
TEST_F(KeyRoom, ExitAlsoFiresFromTheWestAndOnlyOnce) {
  takeSwitch();
  g.HP = 100;
  setCell(7, 32, ' ');
  ASSERT_TRUE(pressFrom({7, 32}, key::Right));
  EXPECT_EQ(g.HP, 600);
  ASSERT_TRUE(press(key::Left));
  ASSERT_TRUE(press(key::Right));
  EXPECT_EQ(g.HP, 600);
}

// While armed, the help redraw restores the taken '1', the exit '?' and the '2' below the exit.
// Once the exit has fired, the redraw restores nothing: the upper door is drawn as "###" while its
// map cells stay blank.
TEST_F(KeyRoom, HelpRedrawRefillsTheRoomWhileArmedButNotAfterTheExit) {
  takeSwitch();
  // The first key of row 7 and the "2" below the exit taken...
  g.FirstKey = 1;
  setCell(7, 24, ' ');
  setCell(8, 33, ' ');
  helpOpenAndClose();
  // ...and the redraw brings it back, with the exit armed again.
  EXPECT_EQ(cell(7, 24), '1');
  EXPECT_EQ(cell(7, 33), '?');
  EXPECT_EQ(cell(8, 33), '2');
  EXPECT_EQ(text(24, 7, 10), "1C1C1C1C1?");

  setCell(8, 33, ' ');
  ASSERT_TRUE(pressFrom({8, 33}, key::Up));
  ASSERT_EQ(g.keyRoomDoorShownAsWall, 1);
  setCell(7, 24, ' ');
  placeAt({10, 21});
  helpOpenAndClose();
  EXPECT_EQ(cell(7, 24), ' ');
  EXPECT_EQ(cell(7, 33), ' ');
  // The opened upper door shows as wall and stays open.
  EXPECT_EQ(text(20, 7, 3), "###");
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(cell(7, c), ' ');
}

}  // namespace
}  // namespace vm::test
