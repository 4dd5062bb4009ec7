#include "rules/UpperBandEvents.h"

#include "console/Keys.h"
#include "game/Arith.h"
#include "game/MapSetup.h"
#include "rules/Moves.h"
#include "screens/EventPictures.h"

namespace vm {

namespace {

constexpr Cell kHalvingTrap{1, 31};
constexpr Cell kExchangeCell{1, 98};
constexpr Cell kKeyRoomSwitch{10, 21};
constexpr Cell kKeyRoomExit{7, 33};

// Halves every panel value; the per-kind equipment counts stay whole, so
// the fight bonuses survive while the panel shows fewer weapons.
FollowUp halvingTrap(Context& c, const Firing& f) {
  enterAndClear(c, f);
  Game& g = c.g;
  for (int* v : {&g.HP, &g.ATK, &g.DEF, &g.FirstKey, &g.SecondKey, &g.ThirdKey, &g.Weapons, &g.Armor, &g.GOLD}) {
    *v = halve(*v);
  }
  g.deathCause = DeathCause::Mechanism;
  return FollowUp::nothing();
}

// Hit points for everything else. It opens the top border above the
// halving trap, so the trap can then be reached from above. No cause code:
// a death here shows the cause already in force.
FollowUp exchangeCell(Context& c, const Firing& f) {
  enterAndClear(c, f);
  Game& g = c.g;
  if (isTalent(g.tf, Talent::Poison)) g.HP = satSub(g.HP, 93);
  g.HP = satMul(g.HP, 10);
  g.ATK = satAdd(g.ATK, 5);
  g.DEF = satAdd(g.DEF, 5);
  for (int* v : {&g.FirstKey, &g.SecondKey, &g.ThirdKey, &g.Weapons, &g.Armor, &g.GOLD}) *v = 0;
  fillRow(g, 0, 31, 33, ' ');
  return FollowUp::nothing();
}

// Arms the key room: fills it with its pattern, opens the lower door.
// Armed, it is refilled at every full redraw until the exit is taken.
FollowUp keyRoomSwitch(Context& c, const Firing& f) {
  enterAndClear(c, f);
  drawKeyRoomArmed(c.con);
  c.g.keyRoomArmed = true;
  fillRow(c.g, 9, 20, 22, ' ');
  refillKeyRoom(c.g);
  return FollowUp::nothing();
}

// Opens the upper door for good; from now on it is printed as a wall.
FollowUp keyRoomExit(Context& c, const Firing& f) {
  stepPlayer(c, f.key);
  drawKeyRoomDoorOpened(c.con);
  fillRow(c.g, 7, 20, 22, ' ');
  c.g.at(f.mechanism) = ' ';
  c.g.keyRoomArmed = false;
  c.g.keyRoomDoorShownAsWall = true;
  c.g.HP = satAdd(c.g.HP, 500);
  return FollowUp::nothing();
}

}  // namespace

std::vector<FixedCellEvent> upperBandEvents() {
  // The first three mechanisms have no cell test: once their cell is blank
  // the blank-cell rule takes the move before them. All four sides of the
  // halving trap trigger, though the cell to its right is a wall and the
  // one above is the top border until the exchange cell opens it.
  // clang-format off
  return {
      //    mechanism          key         player     mechanism's cell  "?" test  effect
      keyed("halving trap",    key::Right, {1, 30},   kHalvingTrap,     false,    halvingTrap),
      keyed("halving trap",    key::Left,  {1, 32},   kHalvingTrap,     false,    halvingTrap),
      keyed("halving trap",    key::Down,  {0, 31},   kHalvingTrap,     false,    halvingTrap),
      keyed("halving trap",    key::Up,    {2, 31},   kHalvingTrap,     false,    halvingTrap),
      keyed("exchange cell",   key::Right, {1, 97},   kExchangeCell,    false,    exchangeCell),
      keyed("key-room switch", key::Left,  {10, 22},  kKeyRoomSwitch,   false,    keyRoomSwitch),
      keyed("key-room exit",   key::Up,    {8, 33},   kKeyRoomExit,     true,     keyRoomExit),
      keyed("key-room exit",   key::Right, {7, 32},   kKeyRoomExit,     true,     keyRoomExit),
  };
  // clang-format on
}

}  // namespace vm
