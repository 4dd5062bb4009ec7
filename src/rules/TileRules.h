#pragma once

#include "rules/Context.h"

namespace vm {

// The tile rules of the rule chain: an arrow key into a cell whose
// character has a rule. True when a rule ran. No tile rule needs anything
// to follow it.
bool runTileRules(Context& c, int key);

}  // namespace vm
