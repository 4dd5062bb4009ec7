/*
 * Converts between file text and values. A number is whatever parseInteger accepts. A name is the
 * first blank-separated word. Items are lines, with a trailing '\r' dropped. splitItems keeps the
 * first lines as the list and packs the rest, in the same buffer, into one text.
 */
#include "archive/ArchiveFormat.h"

#include <algorithm>
#include <cstring>

#include "text/IntegerText.h"

namespace vm {

std::optional<int> numberIn(std::string_view text) { return parseInteger(text).value; }

std::optional<std::string> wordIn(std::string_view text) {
  // Leading blanks are skipped: "  Ann bo" gives "Ann"; only blanks give nothing.
  size_t from = 0;
  while (from < text.size() && isBlank(text[from])) ++from;
  if (from == text.size()) return std::nullopt;
  size_t to = from;
  while (to < text.size() && !isBlank(text[to])) ++to;
  return std::string(text.substr(from, to - from));
}

std::vector<std::string> linesIn(std::string_view text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A final '\n' ends the loop without an empty extra line: "a\nb\n" gives two lines.
    from = end + 1;
  }
  return lines;
}

std::string numberText(int value) { return std::to_string(value); }

std::string itemsText(const Game& g) {
  std::string text;
  // A count outside 0..kItemCapacity is clamped, so a negative count writes an empty file.
  int used = std::clamp(g.itemCount, 0, kItemCapacity);
  for (int i = 1; i <= used; ++i) {
    text += g.qt[static_cast<size_t>(i)];
    text += '\n';
  }
  return text;
}

ItemLines splitItems(std::string text, std::size_t listed) {
  ItemLines lines;
  size_t from = 0;
  while (from < text.size() && lines.listed.size() < listed) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.listed.emplace_back(line);
    from = end + 1;
  }
  // All text went to the list, so beyond stays empty.
  if (from >= text.size()) return lines;
  // The rest, moved to the front of the text's own memory line by line,
  // each line's '\r' before its end dropped.
  size_t to = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    size_t length = end - from;
    if (length > 0 && text[from + length - 1] == '\r') --length;
    // The regions overlap, hence memmove; to never passes from, because each line keeps its length
    // or loses its '\r'.
    std::memmove(text.data() + to, text.data() + from, length);
    to += length;
    if (to < text.size()) {
      text[to] = '\n';
    } else {
      // Reached only when nothing was shortened: with listed 0, "ab" becomes "ab\n".
      text.push_back('\n');  // the last line, which had no line end
    }
    ++to;
    from = end + 1;
  }
  // Drops the unused tail left behind after the lines were packed toward the front.
  text.resize(to);
  lines.beyond = std::move(text);
  return lines;
}

}  // namespace vm
