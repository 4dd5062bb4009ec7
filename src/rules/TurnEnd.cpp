/*
 * Checks hit points after each key and signals game over when none remain.
 */
#include "rules/TurnEnd.h"

#include "screens/GameOverScreen.h"

namespace vm {

FollowUp turnEnd(Context& c) {
  if (c.g.HP > 0) return FollowUp::nothing();
  showGameOver(c.g, c.con);
  return {.end = Ending::GameOver};
}

}  // namespace vm
