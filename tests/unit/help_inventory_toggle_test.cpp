#include <gtest/gtest.h>

#include <vector>

#include "app/GameLoop.h"
#include "rules/RuleChain.h"
#include "rules/Talents.h"
#include "screens/StatusPanel.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

using Cells = std::vector<ScreenModel::Cell>;

Cells cellsOf(const ScreenModel& s) {
  Cells cells;
  for (int r = 0; r < s.height(); ++r)
    for (int c = 0; c < s.width(); ++c) cells.push_back(s.cell(r, c));
  return cells;
}

// A started game after its first panel pass, with a talent that draws no
// random number and ticks no poison, so a full redraw changes no value.
class ScreenToggleTest : public GameFixture {
 protected:
  void SetUp() override {
    g.tf = 3;
    startUp(ctx);
    drawStatusPanel(g, con);
    talentPass(ctx);
  }

  // The screen a full redraw of the game as it stands paints on a fresh
  // console.
  Cells freshRedraw() {
    Game copy = g;
    MemoryConsole fresh;
    Session c{{copy, fresh}, archive, [] { return 3u; }};
    fullRedraw(c);
    return cellsOf(fresh.screen());
  }

  Cells screen() const { return cellsOf(con.screen()); }

  bool helpShown() const { return row(21).starts_with("|  a: HP=30"); }
  bool inventoryShown() const { return row(1).find("***物品栏***") != std::string::npos; }
};

TEST_F(ScreenToggleTest, BOpensTheHelpWithoutARule) {
  EXPECT_FALSE(dispatchKey(ctx, key::B).ruleRan);
  EXPECT_EQ(g.helpOpen, 1);
  EXPECT_TRUE(helpShown());
}

TEST_F(ScreenToggleTest, BTwiceGivesBackTheGameScreen) {
  EXPECT_FALSE(dispatchKey(ctx, key::B).ruleRan);
  EXPECT_FALSE(dispatchKey(ctx, key::B).ruleRan);
  EXPECT_EQ(g.helpOpen, 0);
  EXPECT_TRUE(screen() == freshRedraw());
}

TEST_F(ScreenToggleTest, AnArrowWritesOverTheHelpAndTheNextBRepaints) {
  dispatchKey(ctx, key::B);
  EXPECT_TRUE(dispatchKey(ctx, key::Right).ruleRan);
  EXPECT_EQ(g.player.col, 21);
  EXPECT_EQ(g.helpOpen, 1);
  EXPECT_EQ(text(20, 1, 2), " &");
  EXPECT_TRUE(helpShown());
  dispatchKey(ctx, key::B);
  EXPECT_EQ(g.helpOpen, 0);
  EXPECT_TRUE(screen() == freshRedraw());
  EXPECT_EQ(text(20, 1, 2), " &");
}

TEST_F(ScreenToggleTest, MTwiceOpensAndClosesTheInventory) {
  EXPECT_FALSE(dispatchKey(ctx, key::M).ruleRan);
  EXPECT_EQ(g.inventoryOpen, 1);
  EXPECT_TRUE(inventoryShown());
  EXPECT_FALSE(dispatchKey(ctx, key::M).ruleRan);
  EXPECT_EQ(g.inventoryOpen, 0);
  EXPECT_TRUE(screen() == freshRedraw());
}

TEST_F(ScreenToggleTest, MThenAnArrowThenMCloses) {
  dispatchKey(ctx, key::M);
  EXPECT_TRUE(dispatchKey(ctx, key::Right).ruleRan);
  EXPECT_EQ(text(20, 1, 2), " &");
  EXPECT_TRUE(inventoryShown());
  dispatchKey(ctx, key::M);
  EXPECT_EQ(g.inventoryOpen, 0);
  EXPECT_TRUE(screen() == freshRedraw());
}

TEST_F(ScreenToggleTest, EachKeyTogglesOnlyItsOwnFlag) {
  // M while the help is shown draws the inventory over it.
  dispatchKey(ctx, key::B);
  dispatchKey(ctx, key::M);
  EXPECT_EQ(g.helpOpen, 1);
  EXPECT_EQ(g.inventoryOpen, 1);
  EXPECT_TRUE(inventoryShown());
  // B repaints the game and leaves the inventory's flag as it is...
  dispatchKey(ctx, key::B);
  EXPECT_EQ(g.helpOpen, 0);
  EXPECT_EQ(g.inventoryOpen, 1);
  EXPECT_TRUE(screen() == freshRedraw());
  // ...so the next M repaints the game again instead of showing the list.
  dispatchKey(ctx, key::M);
  EXPECT_EQ(g.inventoryOpen, 0);
  EXPECT_FALSE(inventoryShown());
  EXPECT_TRUE(screen() == freshRedraw());
}

}  // namespace
}  // namespace vm::test
