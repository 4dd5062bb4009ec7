#pragma once

#include "rules/Context.h"

namespace vm {

// Puts the player on `to`: " " where the player stood, "&" where the
// player now stands. The map is left untouched.
void movePlayerTo(Context& c, Cell to);

// Moves the player one cell in the direction of an arrow key; any other
// key does nothing.
void stepPlayer(Context& c, int key);

}  // namespace vm
