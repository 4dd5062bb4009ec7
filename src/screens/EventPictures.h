#pragma once

#include "console/Console.h"

namespace vm {

// What the mechanisms of the map draw when they fire, beyond the player's
// own move. The map itself changes in the rules; these only draw.

// The notice over the treasure room and its south wall, beside the boss.
void drawBossNotice(Console& con);

// The key room armed: its pattern of keys and monsters, and the lower door
// shown open.
void drawKeyRoomArmed(Console& con);

// The upper key-room door shown open.
void drawKeyRoomDoorOpened(Console& con);

// The opening rule: the treasure room's "====" and the boss's door erased.
void drawBossRoomOpened(Console& con);

// The warning cell: its text over the far respawn point, the one-way door
// below it erased, and the new one-way door in the wall of row 17.
void drawWarning(Console& con);

// The door switch: the special door at row 20, column 8 shown open.
void drawSwitchedDoorOpened(Console& con);

}  // namespace vm
