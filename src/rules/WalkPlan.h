#pragma once

#include <vector>

#include "console/ScreenModel.h"
#include "game/Cell.h"

namespace vm {

// One arrow key of a walk, and the cell it should bring the player to.
struct WalkStep {
  int key;
  Cell landing;
};

// The arrow keys a click on `target` stands for, to the player at
// `player`, planned on what `shown` shows of the map and nothing else: a
// hidden death wall looks like floor here as it does to the player.
//  - A cell beside the player: one arrow key that way, whatever it shows.
//  - A cell showing floor: a shortest way there through cells showing
//    floor; a one-way door on the way is crossed only in its direction,
//    onto the floor two cells on.
//  - A cell showing something the player can walk into (a monster, a key,
//    a door, an item, a gem, a potion, a one-way door, a mechanism): a
//    shortest way to the nearest reachable floor cell beside it.
//  - Anything else (a wall, painted text, the player's own cell, a cell
//    off the map, nothing reachable): no key at all.
std::vector<WalkStep> planWalk(const ScreenModel& shown, Cell player, Cell target);

}  // namespace vm
