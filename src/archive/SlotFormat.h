#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Game.h"

namespace vm {

// A save slot: the whole game (every value, the map, every flag and
// counter) at one moment, in a text file of its own under the archive
// directory, beside the game's own files and never one of them:
//
//   vellmarch-slot 1             the format and its version
//   saved 1765629600             when, in seconds since 1970 (UTC)
//   check 0123456789abcdef       a checksum of every line below it
//   HP 145                       one value a line, by the game's names;
//   ...                          text (the name, the items, map rows) as
//   map 0 5f5f...                hexadecimal GBK bytes
//
// The item lines past the hundredth are not in it: no key changes them,
// and loading a slot keeps those of the archive.
inline constexpr int kSlotCount = 10;
inline constexpr int kSlotVersion = 1;

struct Slot {
  Game game;
  std::int64_t savedAt = 0;  // seconds since 1970, UTC
};

std::string slotText(const Game& g, std::int64_t savedAt);

// Nothing when the text is not a slot of this version, is cut short, or
// fails its check: a damaged, foreign or newer slot is never loaded.
std::optional<Slot> parseSlot(std::string_view text);

// The slot file's name in the archive directory.
std::string slotFileName(int slot);

}  // namespace vm
