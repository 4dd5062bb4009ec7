#pragma once

#include "rules/Context.h"
#include "rules/FollowUp.h"

namespace vm {

// The rule chain of one key: the tile rules, then the fixed-cell events;
// the first element that holds runs.
ChainResult runRuleChain(Context& c, int key);

}  // namespace vm
