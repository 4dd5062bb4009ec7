/*
 * Draws the fixed screen changes the map's mechanisms make when they fire: the boss notice box,
 * opened doors, the armed key-room pattern and a warning. Each function writes only at fixed
 * positions and leaves the game state untouched.
 */
#include "screens/EventPictures.h"

#include "game/MapSetup.h"
#include "text/GbkText.h"

namespace vm {

void drawBossNotice(Console& con) {
  // The HP figure is the box's own and not the boss's.
  static const GbkText kNoticeBox[] = {
      "|----------------------|",  //
      "|M是BOOS               |",  //
      "|HP=20000, ATK=5000    |",  //
      "|DEF=5000,  GOLD=10000 |",  //
      "|打败BOOS后请请进入一一|",  //
      "|生死门,下一关是福利关!|",  //
      "|----------------------|",
  };
  // The seven box lines fill rows 21 to 27, each starting at column 48.
  int row = 21;
  for (const GbkText& line : kNoticeBox) con.writeAt(row++, 48, line.gbk());
}

void drawKeyRoomArmed(Console& con) {
  con.writeAt(kKeyRoomPatternAt.row, kKeyRoomPatternAt.col, kKeyRoomRow7);
  con.writeAt(kKeyRoomPatternAt.row + 1, kKeyRoomPatternAt.col, kKeyRoomRow8);
  con.writeAt(9, 20, "   ");
}

void drawKeyRoomDoorOpened(Console& con) { con.writeAt(7, 20, "   "); }

void drawBossRoomOpened(Console& con) {
  con.writeAt(27, 58, "    ");
  con.writeAt(28, 81, " ");
}

void drawWarning(Console& con) {
  static const GbkText kGoBack = "回去扫";
  static const GbkText kSweep = "荡QWQ!";
  con.writeAt(29, 110, kGoBack.gbk());
  con.writeAt(30, 110, kSweep.gbk());
  con.writeAt(31, 113, " ");
  con.writeAt(17, 51, "(");
}

void drawSwitchedDoorOpened(Console& con) { con.writeAt(20, 8, " "); }

}  // namespace vm
