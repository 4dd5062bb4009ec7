#pragma once

namespace vm {

// A cell of the world: row first, column second, as the map and the
// console both count them (from 0).
struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};

}  // namespace vm
