#include "app/WalkByClick.h"

#include <vector>

#include "app/GameLoop.h"
#include "game/ItemsBeyond.h"
#include "game/Talent.h"
#include "rules/Talents.h"
#include "rules/WalkPlan.h"

namespace vm {

namespace {

// The game as one step of a walk should leave it: the player at the
// landing, and with the poison talent the tick of the pass that follows.
Game expectedAfter(Game& g, Cell landing) {
  Game expected;
  asideFromItemsBeyond(g, [&] { expected = g; });
  expected.player = landing;
  if (isTalent(expected.tf, Talent::Poison)) poisonTick(expected);
  return expected;
}

bool landedAsPlanned(Game& g, const Game& expected) {
  bool same = false;
  asideFromItemsBeyond(g, [&] { same = g == expected; });
  return same;
}

}  // namespace

Ending walkByClick(Session& s, ClickedCell click) {
  if (!s.clickScreen || s.g.helpOpen || s.g.inventoryOpen) return Ending::Running;
  const std::vector<WalkStep> steps = planWalk(*s.clickScreen, s.g.player, {click.row, click.col});
  for (const WalkStep& step : steps) {
    const Game expected = expectedAfter(s.g, step.landing);
    if (s.assist) s.assist->keyRead(s.g);
    s.con.takenFromClick(step.key);
    if (Ending e = playKey(s, step.key); e != Ending::Running) return e;
    if (!landedAsPlanned(s.g, expected)) break;
  }
  return Ending::Running;
}

}  // namespace vm
