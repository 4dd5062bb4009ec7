#pragma once

#include "rules/Context.h"
#include "rules/FollowUp.h"

namespace vm {

// After every key: at 0 hit points or below the game-over screen is shown
// and the game ends.
FollowUp turnEnd(Context& c);

}  // namespace vm
