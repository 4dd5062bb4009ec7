#include "platform/windows/ConsoleKeys.h"

#include <array>
#include <string_view>

namespace vm::platform::windows {

namespace {

constexpr char kEsc = 0x1B;

struct KeySequence {
  std::uint16_t virtualKey;
  std::string_view bytes;
};

// Keys that type nothing, as xterm sends them. The game knows only the
// arrows; the rest arrive whole so that they pass as one unknown key, as
// they do on a terminal.
constexpr std::array<KeySequence, 22> kKeySequences = {{
    {console::kUp, "\x1b[A"},   {console::kDown, "\x1b[B"}, {console::kRight, "\x1b[C"},
    {console::kLeft, "\x1b[D"}, {0x24, "\x1b[H"},  // Home
    {0x23, "\x1b[F"},                              // End
    {0x2D, "\x1b[2~"},                             // Insert
    {0x2E, "\x1b[3~"},                             // Delete
    {0x21, "\x1b[5~"},                             // Page Up
    {0x22, "\x1b[6~"},                             // Page Down
    {0x70, "\x1bOP"},                              // F1
    {0x71, "\x1bOQ"},                              // F2
    {0x72, "\x1bOR"},                              // F3
    {0x73, "\x1bOS"},                              // F4
    {0x74, "\x1b[15~"},                            // F5
    {0x75, "\x1b[17~"},                            // F6
    {0x76, "\x1b[18~"},                            // F7
    {0x77, "\x1b[19~"},                            // F8
    {0x78, "\x1b[20~"},                            // F9
    {0x79, "\x1b[21~"},                            // F10
    {0x7A, "\x1b[23~"},                            // F11
    {0x7B, "\x1b[24~"},                            // F12
}};

std::string_view sequenceOf(std::uint16_t virtualKey) {
  for (const KeySequence& k : kKeySequences)
    if (k.virtualKey == virtualKey) return k.bytes;
  return {};
}

void appendUtf8(char32_t c, std::string& out) {
  auto put = [&out](char32_t v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | c >> 6);
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | c >> 12);
    put(0x80 | (c >> 6 & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | c >> 18);
    put(0x80 | (c >> 12 & 0x3F));
    put(0x80 | (c >> 6 & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool ConsoleKeyTranslator::add(const ConsoleEvent& event, std::string& bytes) {
  if (event.kind == ConsoleEvent::Kind::Resize) return true;
  if (event.kind == ConsoleEvent::Kind::Mouse) addMouse(event, bytes);
  if (event.kind != ConsoleEvent::Kind::Key) return false;
  // A character typed as Alt + digits comes with the release of Alt; any
  // other release brings nothing.
  if (!event.keyDown) {
    if (event.virtualKey == console::kMenu && event.character != 0) addCharacter(event.character, bytes);
    return false;
  }
  const bool ctrl = (event.controlState & (console::kLeftCtrl | console::kRightCtrl)) != 0;
  const bool alt = (event.controlState & console::kLeftAlt) != 0;
  char16_t character = event.character;
  // Ctrl with a letter types its control character; a keyboard layout that
  // leaves it out still gives Ctrl-C as byte 3.
  if (character == 0 && ctrl && event.virtualKey >= 'A' && event.virtualKey <= 'Z')
    character = static_cast<char16_t>(event.virtualKey - 'A' + 1);
  const std::string_view sequence = character == 0 ? sequenceOf(event.virtualKey) : std::string_view{};
  for (int i = 0; i < (event.repeatCount == 0 ? 1 : event.repeatCount); ++i) {
    if (character == 0) {
      bytes.append(sequence);
      continue;
    }
    // Alt as a terminal's meta key: ESC before the character. Right Alt
    // with Ctrl is AltGr, which types characters of its own.
    if (alt && !ctrl) bytes.push_back(kEsc);
    addCharacter(character, bytes);
  }
  return false;
}

void ConsoleKeyTranslator::addMouse(const ConsoleEvent& event, std::string& bytes) {
  if ((event.mouseFlags & ~console::kDoubleClick) != 0) return;  // a move or the wheel
  const bool held = (event.buttons & console::kLeftButton) != 0;
  if (held == leftHeld_ && !(held && event.mouseFlags == console::kDoubleClick)) return;  // another button
  leftHeld_ = held;
  if (event.mouseRow < 0 || event.mouseCol < 0) return;  // outside the window
  bytes += "\x1b[<0;";
  bytes += std::to_string(event.mouseCol + 1);
  bytes += ';';
  bytes += std::to_string(event.mouseRow + 1);
  bytes += held ? 'M' : 'm';
}

void ConsoleKeyTranslator::addCharacter(char16_t unit, std::string& bytes) {
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return;
  }
  if (isLowSurrogate(unit)) {
    if (highSurrogate_ != 0)
      appendUtf8(0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00), bytes);
    highSurrogate_ = 0;
    return;
  }
  highSurrogate_ = 0;
  appendUtf8(unit, bytes);
}

}  // namespace vm::platform::windows
