// The talent shrine: each cell sets the talent and redraws its box at once.

#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "events_fixture.h"
#include "rules/Talents.h"
#include "rules/TurnEnd.h"

namespace vm::test {
namespace {

using ShrineEvents = EventsTest;

// One shrine step: the cell the player starts on, the key pressed, the talent cell it should land
// on, the tf value expected after it and the leading text expected on screen row 11.
struct ShrineCase {
  Cell from;
  int key;
  Cell talentCell;
  int tf;
  const char* boxRow11;
};

// Each case gets its own Game and MemoryConsole, so a talent or blanked cell from one case can't
// leak into the next. tf starts at 4, a value no case expects, so a match shows the cell wrote it.
// The first two cases reach the same cell, (35, 117), from the west and from above.
TEST_F(ShrineEvents, EachCellSetsItsTalentAndDrawsItsBoxInTheSameTurn) {
  const ShrineCase cases[] = {
      {{35, 116}, key::Right, {35, 117}, 1, "| 天赋:自爆(3次)  |"},
      {{34, 117}, key::Down, {35, 117}, 1, "| 天赋:自爆(3次)  |"},
      {{35, 112}, key::Left, {35, 111}, 2, "| 天赋:中毒       |"},
      {{34, 112}, key::Left, {34, 111}, 0, "| 天赋:治愈       |"},
      {{33, 112}, key::Left, {33, 111}, 3, "| 天赋:无         |"},
  };
  for (const ShrineCase& c : cases) {
    Game fresh;
    MemoryConsole screen;
    Session fctx{{fresh, screen}, archive, [] { return 0u; }};
    fresh.tf = 4;
    fresh.player = c.from;
    // The rule chain must report that a rule ran. Streaming the talent cell tags a failure with
    // its case.
    ASSERT_TRUE(runRuleChain(fctx, c.key).ran) << c.talentCell;
    EXPECT_EQ(fresh.tf, c.tf) << c.talentCell;
    EXPECT_EQ(fresh.player, c.talentCell);
    // The player stands on the talent cell and it is blanked, so it is spent.
    EXPECT_EQ(fresh.at({c.talentCell.row, c.talentCell.col}), ' ');
    // Only as many bytes of row 11 as the expected text holds are compared, so anything after the
    // box on that row is ignored.
    EXPECT_EQ(screen.screen().rowText(11).substr(0, std::string(c.boxRow11).size()), c.boxRow11);
    // Every case expects three self-destruct charges, whichever talent cell was taken.
    EXPECT_EQ(fresh.selfDestructCharges, 3);
  }
}

// With tf 3 and HP 100, the first tick takes HP to 99 and sets the poison cause. The turn end must
// not end the game at 99. The next talent pass takes HP to 98.
TEST_F(ShrineEvents, PoisonCellTicksAtOnceAndAgainAtTheNextPass) {
  g.tf = 3;
  g.HP = 100;
  g.ATK = 10;
  g.DEF = 10;
  ASSERT_TRUE(pressFrom({35, 112}, key::Left));
  EXPECT_EQ(g.HP, 99);
  EXPECT_EQ(g.ATK, 11);  // the first tick of the run brings its bonus
  EXPECT_EQ(g.deathCause, DeathCause::Poison);
  EXPECT_FALSE((turnEnd(ctx).end == Ending::GameOver));
  // The pass of the main loop that follows the turn draws the box again.
  talentPass(ctx);
  EXPECT_EQ(g.HP, 98);
  // ATK stays 11: the bonus comes with the first tick only, not with each tick.
  EXPECT_EQ(g.ATK, 11);
}

// One hit point and a tick leave 0, which turnEnd treats as game over. The cause set beforehand is
// replaced by the poison cause.
TEST_F(ShrineEvents, PoisonCellOnOneHitPointEndsTheGameWithThePoisonCause) {
  g.tf = 3;
  g.HP = 1;
  g.deathCause = killedBy('a');
  ASSERT_TRUE(pressFrom({35, 112}, key::Left));
  EXPECT_EQ(g.HP, 0);
  EXPECT_TRUE((turnEnd(ctx).end == Ending::GameOver));
  EXPECT_EQ(g.deathCause, DeathCause::Poison);
}

// tf 2 becomes 0 on the heal cell, then 3 on the cell above. Row 12 must hold only the box frame
// once the no-talent box is drawn.
TEST_F(ShrineEvents, TheLastCellTakenDecidesTheTalent) {
  g.tf = 2;
  ASSERT_TRUE(pressFrom({34, 112}, key::Left));
  EXPECT_EQ(g.tf, 0);
  // From the spent heal cell up into the no-talent cell above it.
  ASSERT_TRUE(press(key::Up));
  EXPECT_EQ(g.tf, 3);
  EXPECT_EQ(g.player, (Cell{33, 111}));
  EXPECT_EQ(row(11), "| 天赋:无         |");
  EXPECT_EQ(row(12), "|                 |");
}

// The first step blanks (35, 117). The second step from the same cell enters a blank cell, so the
// tf set by hand in between is kept.
TEST_F(ShrineEvents, SpentCellIsAnOrdinaryStepAndTheTalentStays) {
  g.tf = 4;
  ASSERT_TRUE(pressFrom({35, 116}, key::Right));
  ASSERT_EQ(g.tf, 1);
  g.tf = 3;
  ASSERT_TRUE(pressFrom({35, 116}, key::Right));
  EXPECT_EQ(g.tf, 3);
}

// The archive file "tf" still holds "4" after the shrine sets tf to 1.
TEST_F(ShrineEvents, ShrineTalentIsNotWrittenToTheArchive) {
  writeArchiveFile("tf", "4");
  g.tf = 4;
  ASSERT_TRUE(pressFrom({35, 116}, key::Right));
  EXPECT_EQ(readArchiveFile("tf"), "4");
}

}  // namespace
}  // namespace vm::test
