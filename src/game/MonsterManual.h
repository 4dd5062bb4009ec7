#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/Game.h"
#include "game/MonsterTable.h"

namespace vm {

// One monster as the player stands now: what a fight would cost, whether it
// can be won, and the next critical threshold: the least attack increase
// that lowers the cost, with the cost it would then be.
struct ManualRow {
  const Monster* monster;
  std::int64_t damage;  // hit points the fight costs; negative: it gives them
  bool beatable;        // the cost is below the player's hit points
  std::optional<std::int64_t> nextAtk;
  std::optional<std::int64_t> nextDamage;
};

// The row of `m` for the player of `g`: the equipment counts as it does in a
// fight, and the cost is the fight's own arithmetic (fightCost).
ManualRow manualRow(const Game& g, const Monster& m);

// One row per monster the help screen lists, in its order.
std::vector<ManualRow> monsterManual(const Game& g);

}  // namespace vm
