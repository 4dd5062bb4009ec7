#pragma once

namespace vm {

// The talents, by the number the archive's tf file holds for each. tf stays
// a plain number in the game: an archive may hold any value, and a value
// not listed here draws no box and does nothing.
enum class Talent : int {
  Undrawn = -1,      // none drawn yet: the first pass of the loop draws one
  Heal = 0,          // key A: 1 attack and 1 defence for 10 hit points
  SelfDestruct = 1,  // key A: hit points to 1, the block around the player cleared
  Poison = 2,        // every talent pass costs a hit point
  None = 3,          // nothing
  AlsoNone = 4,      // nothing either: the draw's fifth value, with None's box
  WarGod = 5,        // only from an archive that holds it: a box, and no rule
};

constexpr int archiveNumber(Talent t) { return static_cast<int>(t); }

// Whether the talent number `tf` is the talent `t`.
constexpr bool isTalent(int tf, Talent t) { return tf == archiveNumber(t); }

}  // namespace vm
