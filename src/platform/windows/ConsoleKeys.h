#pragma once

#include <cstdint>
#include <string>

// The console's input records as the bytes a terminal sends for the same
// keys, so that one key decoder and one line editor serve both. Free of
// Windows headers: the tests build it on every system.

namespace vm::platform::windows {

// The fields of a console input record the translation reads, as the
// console gives them (ConsoleInput.cpp copies them out of INPUT_RECORD).
struct ConsoleEvent {
  enum class Kind { Key, Resize, Mouse, Other };
  Kind kind = Kind::Other;
  bool keyDown = false;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;          // UTF-16 code unit; 0 for keys that type none
  std::uint32_t controlState = 0;  // the console's control key flags
  // A mouse record: the cell, counted from the window's top left corner
  // (from 0), the buttons held, and what happened (0: a button pressed or
  // released).
  int mouseRow = 0;
  int mouseCol = 0;
  std::uint32_t buttons = 0;
  std::uint32_t mouseFlags = 0;
};

// The console's values of the control key flags and virtual keys used.
namespace console {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint16_t kMenu = 0x12;  // Alt; its release brings a character typed as Alt + digits
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint32_t kLeftButton = 0x0001;
inline constexpr std::uint32_t kDoubleClick = 0x0002;  // the second press of a double click
}  // namespace console

// Translates records in the order they came. A character outside the Basic
// Multilingual Plane comes as two records, one half each; the first half
// waits here for the second.
class ConsoleKeyTranslator {
 public:
  // Appends to `bytes` what a terminal would send for `event`: an arrow is
  // ESC [ A..D, the other keys that type nothing and have an xterm sequence
  // send that, a typed character is its UTF-8 (Ctrl-C is byte 3, Enter
  // CR), Alt adds an ESC before a character. The left button's press and
  // release are xterm's SGR mouse reports (ESC [ < 0 ; column ; row, then M
  // or m, numbered from 1); moves, the wheel and the other buttons send
  // nothing. True when the record tells that the window changed size.
  bool add(const ConsoleEvent& event, std::string& bytes);

 private:
  void addCharacter(char16_t unit, std::string& bytes);
  void addMouse(const ConsoleEvent& event, std::string& bytes);

  char16_t highSurrogate_ = 0;
  bool leftHeld_ = false;
};

}  // namespace vm::platform::windows
