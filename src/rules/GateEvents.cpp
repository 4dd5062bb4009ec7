#include "rules/GateEvents.h"

#include "console/Keys.h"
#include "rules/Moves.h"
#include "screens/EventPictures.h"

namespace vm {

namespace {

// Ends the run with the level save on a cleared screen: the next start is
// the same map from the start cell with every value kept. No turn end
// follows.
FollowUp lifeGate(Context& c, const Firing& f) {
  enterAndClear(c, f);
  return {.clearScreen = true, .save = SaveSet::Level, .end = Ending::LevelSave};
}

// Death whatever the hit points were, with the mechanisms' message.
FollowUp deathGate(Context& c, const Firing& f) {
  enterAndClear(c, f);
  c.g.deathCause = DeathCause::Mechanism;
  c.g.HP = 0;
  return FollowUp::nothing();
}

// Sends the player back: the text covers the far respawn point, which the
// map turns into a wall (the label and arrow stay in the map and come back
// at the next full redraw); the one-way door below it becomes floor, and a
// one-way door opens westward through the wall of row 17.
FollowUp warningCell(Context& c, const Firing& f) {
  stepPlayer(c, f.key);
  drawWarning(c.con);
  c.g.at(f.mechanism) = ' ';
  c.g.at({31, 113}) = ' ';
  c.g.at({30, 110}) = '#';
  c.g.at({17, 51}) = '(';
  return FollowUp::nothing();
}

}  // namespace

std::vector<FixedCellEvent> gateEvents() {
  // The gate cells are reached only from above: from their other sides a
  // "?" without an event is a wall.
  // clang-format off
  return {
      //    mechanism         key        player     mechanism's cell  "?" test  effect
      keyed("life-gate cell",  key::Down, {32, 39},  {33, 39},         true,     lifeGate),
      keyed("death-gate cell", key::Down, {32, 41},  {33, 41},         true,     deathGate),
      keyed("warning cell",    key::Up,   {33, 34},  {32, 34},         true,     warningCell),
  };
  // clang-format on
}

}  // namespace vm
