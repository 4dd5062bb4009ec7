#pragma once

#include "console/Console.h"
#include "game/Cell.h"

namespace vm {

// The blast around `centre`: a 3 by 3 ring, the player alone, a 5 by 5
// ring, then the cleared 5 by 7 block with the player in its middle. Each
// frame but the last is shown for a moment.
void playSelfDestructFrames(Console& con, Cell centre);

}  // namespace vm
