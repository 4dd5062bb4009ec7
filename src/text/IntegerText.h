#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vm {

// Blanks as formatted extraction skips them: space, tab, line feed,
// carriage return, vertical tab, form feed.
bool isBlank(char c);

// A decimal integer read as formatted extraction `>>` reads one: blanks
// skipped, then an optional sign and decimal digits. Used for the archive's
// number files and for typed answers alike.
struct ParsedInteger {
  std::optional<int> value;  // none when no digit follows, or it does not fit in 32 bits
  std::size_t end;           // just behind the last digit (or where the digits would start)
  bool atEnd;                // only blanks from `from` to the end of the text
};
ParsedInteger parseInteger(std::string_view text, std::size_t from = 0);

}  // namespace vm
