#include "rules/BossGateEvents.h"

#include "console/Keys.h"
#include "game/Arith.h"
#include "screens/EventPictures.h"

namespace vm {

namespace {

// Tenfold hit points for the fight ahead; row 27 becomes solid wall again,
// which shuts the treasure room that the opening rule had opened.
FollowUp bossNotice(Context& c, const Firing& f) {
  enterAndClear(c, f);
  c.g.HP = satMul(c.g.HP, 10);
  drawBossNotice(c.con);
  fillRow(c.g, 27, 48, 71, '#');
  return FollowUp::nothing();
}

// The way out towards the gate of life and death. No cause code: a death
// here keeps the boss's (or the poison's).
FollowUp bossExit(Context& c, const Firing& f) {
  enterAndClear(c, f);
  c.g.HP = satSub(c.g.HP, 10000);
  return FollowUp::nothing();
}

}  // namespace

std::vector<FixedCellEvent> bossGateEvents() {
  // One side each: the notice cell only from the boss's door, the exit cell
  // only from the boss's own cell, which the winner of the fight stands on.
  // clang-format off
  return {
      //    mechanism           key          player     mechanism's cell  "?" test  effect
      keyed("boss notice cell", key::Right, {28, 81},  {28, 82},         true,     bossNotice),
      keyed("boss exit cell",   key::Down,  {28, 83},  {29, 83},         true,     bossExit),
  };
  // clang-format on
}

}  // namespace vm
