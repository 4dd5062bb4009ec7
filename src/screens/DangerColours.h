#pragma once

#include "console/Console.h"
#include "console/ScreenModel.h"
#include "game/Game.h"
#include "game/MonsterTable.h"

namespace vm {

// What fighting a monster now costs, as the assist mode colours its letter
// on the map.
enum class Danger {
  Free,      // nothing, or it gives hit points: green
  Bearable,  // less than the hit points the player has: yellow
  Fatal,     // all of them or more: red
};
Danger dangerOf(const Game& g, const Monster& m);
int dangerColour(Danger d);

// Paints every monster letter the map shows in the colour of its danger.
// Only cells where the screen shows the letter the map holds are painted,
// so a box or a picture over the map is never written into.
void paintDanger(const Game& g, Console& con, const ScreenModel& shown);

}  // namespace vm
