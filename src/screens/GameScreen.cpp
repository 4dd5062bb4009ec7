/*
 * Redraws the whole screen in order: the map first, then the player's mark over it, then the
 * panel.
 */
#include "screens/GameScreen.h"

#include "game/MapSetup.h"
#include "screens/Cells.h"
#include "screens/MapPrint.h"
#include "screens/StatusPanel.h"

namespace vm {

void drawGameScreen(const Game& g, Console& con) {
  con.clear();
  printMap(g, con, cellsPrintedAsWall);
  drawPlayer(con, g.player);
  drawStatusPanel(g, con);
}

}  // namespace vm
