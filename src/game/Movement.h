#pragma once

#include <optional>

#include "game/Game.h"

namespace vm {

// Row and column change of an arrow key.
struct Direction {
  int dRow;
  int dCol;
};

// The direction of an arrow key's scan code, or nothing for any other key.
std::optional<Direction> directionOf(int key);

// The cell `steps` cells from `from` in direction `d`.
inline Cell moved(Cell from, Direction d, int steps = 1) {
  return {from.row + steps * d.dRow, from.col + steps * d.dCol};
}

}  // namespace vm
