#pragma once

#include "archive/Archive.h"
#include "console/Console.h"
#include "rules/FollowUp.h"

namespace vm {

// Key Z: asks whether to reset. Answer 1 deletes the progress files behind
// a progress bar, shows the success box and ends the game; when they could
// not be deleted it goes back to the game with a full redraw and the notice
// that the reset failed. Any other answer (a word, end of input) goes back
// to the game with a full redraw.
FollowUp resetDialog(Console& con, Archive& archive);

}  // namespace vm
