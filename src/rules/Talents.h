#pragma once

#include "rules/Context.h"

namespace vm {

// The talent box pass, after the status panel on every pass of the key
// loop and every full redraw: hides the cursor, draws the box of the
// current talent at rows 11 to 15 and, for the poison talent, applies one
// poison tick. (A talent still to be drawn is drawn by the loop first.)
void talentBoxPass(Context& c);

// What the poison talent does to the values at every box draw.
void poisonTick(Game& g);

// Key A with talent 0 (attack and defence above 0): trade one attack and
// one defence for ten hit points.
void heal(Context& c);

// Key A with talent 1 (at least 70 hit points and a charge left): the
// animation, the 5 by 7 block cleared, hit points 1, one charge used.
void selfDestruct(Context& c);

}  // namespace vm
