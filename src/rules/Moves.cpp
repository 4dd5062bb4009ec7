/*
 * Keeps the drawn player marker and the stored player position in step.
 */
#include "rules/Moves.h"

#include "game/Movement.h"
#include "screens/Cells.h"

namespace vm {

void movePlayerTo(Context& c, Cell to) {
  // Erase first, since it needs the old position.
  eraseCell(c.con, c.g.player);
  c.g.player = to;
  drawPlayer(c.con, to);
}

void stepPlayer(Context& c, int key) {
  if (std::optional<Direction> d = directionOf(key)) movePlayerTo(c, moved(c.g.player, *d));
}

}  // namespace vm
