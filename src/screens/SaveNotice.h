#pragma once

#include "console/Console.h"

namespace vm {

// What a short notice under the map tells the player.
enum class Notice {
  None,
  NotSaved,     // a save failed: the progress since the last save is not kept
  NotReset,     // a confirmed reset failed: the archive is as it was
  NotRecorded,  // the recording could not be written on: it ends there
};

// The notice on the first row below the map, in the current colour; the
// next full redraw clears it. Notice::None draws nothing.
void drawNotice(Console& con, Notice notice);

}  // namespace vm
