#pragma once

namespace vm {

// Scan codes the game knows (PC keyboard, set 1).
namespace key {
inline constexpr int Up = 72;
inline constexpr int Down = 80;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int A = 30;
inline constexpr int B = 48;
inline constexpr int M = 50;
inline constexpr int P = 25;
inline constexpr int Z = 44;
inline constexpr int S = 31;       // the slot screen, when the player asked for slots
inline constexpr int U = 22;       // takes a key back, when the player asked for that
inline constexpr int Unknown = 0;  // any key no rule uses
inline constexpr int EndOfInput = -1;
inline constexpr int Interrupt = -2;  // Ctrl-C on a terminal
inline constexpr int Suspend = -3;    // Ctrl-Z on a terminal
inline constexpr int Click = -4;      // a click on a cell, when the player asked for the mouse
inline constexpr int NoKey = -5;      // a mouse report the game takes no notice of
}  // namespace key

// The cell a click landed on, counted from 0 as the screen counts them.
struct ClickedCell {
  int row = -1;
  int col = -1;
  bool operator==(const ClickedCell&) const = default;
};

}  // namespace vm
