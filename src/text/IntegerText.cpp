#include "text/IntegerText.h"

#include <cstdint>
#include <limits>

namespace vm {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

ParsedInteger parseInteger(std::string_view text, std::size_t from) {
  std::size_t p = from;
  while (p < text.size() && isBlank(text[p])) ++p;
  if (p == text.size()) return {std::nullopt, p, true};
  bool negative = false;
  if (text[p] == '+' || text[p] == '-') negative = text[p++] == '-';
  // The magnitude stops growing once it is past every 32-bit value, so a
  // thousand digits neither overflow nor fit.
  constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
  std::int64_t magnitude = 0;
  bool anyDigit = false;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    anyDigit = true;
    if (magnitude < kPastRange) magnitude = magnitude * 10 + (text[p] - '0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!anyDigit || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return {std::nullopt, p, false};
  return {static_cast<int>(value), p, false};
}

}  // namespace vm
