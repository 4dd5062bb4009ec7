#pragma once

namespace vm {

// The groups of archive files the game writes together.
enum class SaveSet {
  None,
  Talent,   // the talent, when it is drawn
  Author,   // the author editor's seven values
  Level,    // the life gate: values, equipment and items, position back to the start cell
  Respawn,  // a respawn point: the same with the current position and without gk
};

}  // namespace vm
