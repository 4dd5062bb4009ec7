#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"

namespace vm {

// How the archive files read and write, independent of where they lie.

// The number a file starts with, read as formatted extraction `>>` reads
// one: blanks skipped, then an optional sign and decimal digits; whatever
// follows the digits is ignored. Nothing when there is no number or it does
// not fit in 32 bits.
std::optional<int> numberIn(std::string_view text);

// The first word: blanks skipped, then the bytes up to the next blank.
// Nothing when the text holds no word.
std::optional<std::string> wordIn(std::string_view text);

// The lines of a file as std::getline splits them (a last line without a
// line end counts, an empty file has none), each without its line end and
// without one '\r' before it, as text mode on the game's first platform
// dropped it.
std::vector<std::string> linesIn(std::string_view text);

// The item file's lines split as linesIn does: the first `listed` lines in
// `listed`, the rest in `beyond` as itemsText writes them back. Works in
// the text's own memory, so that a file of millions of lines is not copied.
struct ItemLines {
  std::vector<std::string> listed;
  std::string beyond;
};
ItemLines splitItems(std::string text, std::size_t listed);

// A number file's content: decimal digits, '-' first when negative, no line
// end.
std::string numberText(int value);

// The item file's content: entries 1..itemCount, each followed by '\n'; the
// lines kept past the hundredth follow them in the file (Game::
// itemsBeyondList, written from where it is).
std::string itemsText(const Game& g);

}  // namespace vm
