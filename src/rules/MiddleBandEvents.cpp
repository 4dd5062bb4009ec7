#include "rules/MiddleBandEvents.h"

#include "game/Arith.h"
#include "rules/Moves.h"
#include "screens/Cells.h"
#include "screens/EventPictures.h"

namespace vm {

namespace {

// Opens the special door at row 20, column 8 into the room below.
FollowUp doorSwitch(Context& c, const Firing& f) {
  stepPlayer(c, f.key);
  drawSwitchedDoorOpened(c.con);
  c.g.at(f.mechanism) = ' ';
  c.g.at({20, 8}) = ' ';
  return FollowUp::nothing();
}

// Sells attack and defence for hit points; it can kill.
FollowUp tradeCell(Context& c, const Firing& f) {
  enterAndClear(c, f);
  c.g.DEF = satAdd(c.g.DEF, 10);
  c.g.ATK = satAdd(c.g.ATK, 10);
  c.g.HP = satSub(c.g.HP, 500);
  c.g.deathCause = DeathCause::Mechanism;
  return FollowUp::nothing();
}

// The player never stands on a teleport's cell, and its target is neither
// tested nor changed, so arriving sets off nothing there.
EventEffect teleportTo(Cell target) {
  return [target](Context& c, const Firing& f) {
    eraseCell(c.con, c.g.player);
    eraseCell(c.con, f.mechanism);
    c.g.at(f.mechanism) = ' ';
    c.g.player = target;
    drawPlayer(c.con, target);
    return FollowUp::nothing();
  };
}

// The dead end of row 19 charges for coming this far.
FollowUp tollTrap(Context& c, const Firing& f) {
  enterAndClear(c, f);
  c.g.HP = satSub(c.g.HP, 1000);
  c.g.deathCause = DeathCause::Mechanism;
  return FollowUp::nothing();
}

}  // namespace

std::vector<FixedCellEvent> middleBandEvents() {
  // Rebirth A answers yes with a new start, B answers no into a closed
  // pocket above row 20's keys; the question's own "?" leads to row 18.
  // clang-format off
  return concatenated({
      //         mechanism             cell       effect
      fourSided("door switch",         {19, 24}, doorSwitch),
      fourSided("trade cell",          {35, 7},  tradeCell),
      fourSided("rebirth cell A",      {33, 32}, teleportTo({1, 20})),
      fourSided("rebirth cell B",      {35, 32}, teleportTo({19, 30})),
      fourSided("question-mark cell",  {29, 32}, teleportTo({18, 52})),
      fourSided("toll trap",           {19, 34}, tollTrap),
  });
  // clang-format on
}

}  // namespace vm
