#include "archive/SlotFormat.h"
#include "fuzz/FuzzTargets.h"

namespace vm::fuzz {

std::string fuzzSlot(std::string_view input) {
  const std::optional<Slot> read = parseSlot(input);
  if (!read) return "";
  // What loads from a slot file, written again as the game writes slots,
  // must load as the same game.
  const std::optional<Slot> again = parseSlot(slotText(read->game, read->savedAt));
  if (!again) return "the slot written again does not read back";
  if (!(again->game == read->game) || again->savedAt != read->savedAt)
    return "the slot written again reads back otherwise";
  return "";
}

}  // namespace vm::fuzz
