/*
 * Maps the four arrow-key codes to one-cell row and column steps; rows grow downward, so Up is -1
 * row.
 */
#include "game/Movement.h"

#include "console/Keys.h"

namespace vm {

std::optional<Direction> directionOf(int key) {
  switch (key) {
    case key::Up: return Direction{-1, 0};
    case key::Down: return Direction{1, 0};
    case key::Left: return Direction{0, -1};
    case key::Right: return Direction{0, 1};
    default: return std::nullopt;
  }
}

}  // namespace vm
