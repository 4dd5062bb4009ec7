#pragma once

#include <functional>

#include "game/Talent.h"

namespace vm {

// A raw random number; the game's own source seeds from the clock in
// seconds on every draw, tests give fixed values.
using RandomSource = std::function<unsigned()>;

// The talent of a first start: heal, self-destruct, poison, or none (None
// or AlsoNone), the raw number modulo 5. WarGod is never drawn.
Talent drawTalent(const RandomSource& random);

}  // namespace vm
