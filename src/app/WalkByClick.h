#pragma once

#include "app/Session.h"
#include "console/Keys.h"
#include "game/Ending.h"

namespace vm {

// A click on a cell, with --mouse: the arrow keys planWalk makes of it,
// each taken as the player's own key (recorded as such, and taken back
// one by one), until one does anything but move the player where the plan
// says: a value changes other than by the poison talent's tick, which
// comes with every step; the map changes; a screen opens; the player lands
// elsewhere; the game ends. A click while the help or the inventory screen
// covers the map does nothing. Ending::Running while the game goes on.
Ending walkByClick(Session& s, ClickedCell click);

}  // namespace vm
