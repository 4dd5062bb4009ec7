#pragma once

namespace vm {

// The control bytes the game gives a meaning: what a terminal in raw mode
// sends for these keys, and what they are in a piped stream.
inline constexpr int kCtrlC = 0x03;      // interrupt: ends the game on a terminal
inline constexpr int kBackspace = 0x08;  // takes back a typed character
inline constexpr int kCtrlZ = 0x1A;      // suspend: stops the game on a terminal
inline constexpr int kEscape = 0x1B;     // starts an escape sequence (an arrow) or is a key alone
inline constexpr int kDelete = 0x7F;     // what most terminals send for Backspace

}  // namespace vm
