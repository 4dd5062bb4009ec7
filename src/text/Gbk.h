#pragma once

#include <string>
#include <string_view>

namespace vm {

// GBK <-> UTF-8. All game text lives in GBK (one byte per console cell);
// the source holds it as UTF-8 for readability. The platform converts; how
// much of the input a character that cannot be converted takes is decided
// here, the same on every platform.

// Converts UTF-8 to GBK. Characters GBK lacks become "?".
std::string gbk(std::string_view utf8);

// Converts GBK to UTF-8. Bytes that are not valid GBK become "?".
std::string utf8(std::string_view gbkText);

// Length in bytes of the valid GBK character starting at text[i]:
// 1 for ASCII, 2 for a double-byte character, 0 when the bytes there are
// not a valid character (a stray lead byte, 0x80, 0xFF, a cut-off pair).
// Inline: the screen model's write loop asks it about every byte outside
// ASCII, dozens on every key.
inline int gbkCharLength(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  unsigned char lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  if (lead == 0x80 || lead == 0xFF) return 0;
  if (i + 1 >= text.size()) return 0;
  unsigned char trail = static_cast<unsigned char>(text[i + 1]);
  if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return 0;
  return 2;
}

// The longest start of `text` that fills at most `cells` cells, in whole
// characters: a double-byte character takes two cells, any other byte one,
// as the screen model shows them. Only that start is looked at, however
// long the text.
inline std::string_view clipToCells(std::string_view text, int cells) {
  std::size_t end = 0;
  for (int used = 0; end < text.size();) {
    const int width = gbkCharLength(text, end) == 2 ? 2 : 1;
    if (used + width > cells) break;
    used += width;
    end += static_cast<std::size_t>(width);
  }
  return text.substr(0, end);
}

}  // namespace vm
