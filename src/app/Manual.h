#pragma once

#include <string>

#include "app/Options.h"
#include "archive/Archive.h"
#include "game/Game.h"

namespace vm {

// The player as start-up leaves them before the first key: a fresh game's
// values with the start-up bonus, then what the archive holds.
Game playerAtStart(Archive& archive);

// The monster manual as one JSON array, one object per listed monster:
// letter, hp, atk, def, gold, damage, beatable, next_atk, next_damage
// (null where there is none).
std::string manualJson(const Game& g);

// --manual: the manual for the archive's player on standard output, as
// text in the terminal's character set or as JSON. Returns the exit status.
int printManual(const Options& options);

}  // namespace vm
