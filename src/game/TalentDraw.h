#pragma once

#include <functional>

namespace vm {

// A raw random number; the game's own source seeds from the clock in
// seconds on every draw, tests give fixed values.
using RandomSource = std::function<unsigned()>;

// The talent of a first start: 0 heal, 1 self-destruct, 2 poison, 3 and 4
// none.
int drawTalent(const RandomSource& random);

}  // namespace vm
