#include "rules/Talents.h"

#include "game/Arith.h"
#include "screens/SelfDestructFrames.h"
#include "screens/StatusPanel.h"
#include "screens/TalentBox.h"

namespace vm {

namespace {

// The block the blast clears, centred on the player.
constexpr int kBlockHalfRows = 2;
constexpr int kBlockHalfCols = 3;

// Whatever the block held goes, walls and monsters alike; only the part of
// it that lies on the grid is touched.
void clearBlock(Game& g) {
  for (int r = g.player.row - kBlockHalfRows; r <= g.player.row + kBlockHalfRows; ++r)
    for (int col = g.player.col - kBlockHalfCols; col <= g.player.col + kBlockHalfCols; ++col)
      if (Game::onGrid({r, col})) g.at({r, col}) = ' ';
}

}  // namespace

// Every box draw with the poison talent costs a hit point; the 1st, 11th,
// 21st... tick of a run also brings one attack and one defence.
void poisonTick(Game& g) {
  g.deathCause = DeathCause::Poison;
  g.poisonTicks = satAdd(g.poisonTicks, 1);
  if (g.poisonTicks % 10 == 1) {
    g.ATK = satAdd(g.ATK, 1);
    g.DEF = satAdd(g.DEF, 1);
  }
  g.HP = satSub(g.HP, 1);
}

void talentBoxPass(Context& c) {
  c.con.hideCursor();
  drawTalentBox(c.g, c.con);
  if (isTalent(c.g.tf, Talent::Poison)) poisonTick(c.g);
}

void heal(Context& c) {
  c.g.ATK = satSub(c.g.ATK, 1);
  c.g.DEF = satSub(c.g.DEF, 1);
  c.g.HP = satAdd(c.g.HP, 10);
  for (int row : {2, 3, 4}) redrawPanelValue(c.g, c.con, row);
}

void selfDestruct(Context& c) {
  playSelfDestructFrames(c.con, c.g.player);
  clearBlock(c.g);
  c.g.HP = 1;
  c.g.selfDestructCharges = satSub(c.g.selfDestructCharges, 1);
  redrawPanelValue(c.g, c.con, 2);
  redrawSelfDestructTitle(c.g, c.con);
}

}  // namespace vm
