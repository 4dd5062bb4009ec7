#pragma once

#include "rules/Context.h"
#include "rules/FollowUp.h"

namespace vm {

// The dispatch tests of one key, tried in order before the rule chain:
// help, inventory, the talent actions, the reset dialogue, the author
// editor. Returns what must follow the one that ran.
FollowUp runDispatch(Context& c, int key);

}  // namespace vm
