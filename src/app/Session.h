#pragma once

#include "archive/Archive.h"
#include "game/TalentDraw.h"
#include "rules/Context.h"

namespace vm {

// One run of the game: what the rules may touch (the game and the
// console), and what only the loop uses: the archive it saves to and the
// random source of the talent draw.
struct Session : Context {
  Archive& archive;
  RandomSource random;
};

}  // namespace vm
