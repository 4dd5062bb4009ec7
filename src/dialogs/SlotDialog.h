#pragma once

#include <cstdint>
#include <string>

#include "archive/Archive.h"
#include "console/Console.h"
#include "game/Game.h"
#include "rules/FollowUp.h"

namespace vm {

// --slots: S opens the slot screen over the game, ten slots, each shown
// with when it was saved and the hero's values (or as empty, or as
// unreadable). "s3" saves the whole game into slot 3, "l3" loads slot 3,
// "q" goes back; the game screen is drawn again after it. A slot that
// could not be written is said with the failed-save notice. The game's own
// archive files are never touched.
FollowUp slotDialog(Game& g, Console& con, Archive& archive, std::int64_t now);

// A slot's line on the slot screen (GBK).
std::string slotLine(int slot, const Archive::SlotState& state);

}  // namespace vm
