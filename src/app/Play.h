#pragma once

#include "app/Options.h"
#include "app/Session.h"
#include "console/TerminalConsole.h"
#include "game/Ending.h"

namespace vm {

// A game on the terminal (or the pipes) of this process, from start-up to
// the exit pause; the terminal is given back as it was found. With
// --record, the recording is written as it goes. Returns the exit status.
int play(const Options& options);

// The console settings of a run: the assist rows need the whole screen.
TerminalSettings terminalSettings(bool assist);

// Start-up, the key loop and, unless input ran out, the exit pause.
Ending playToEnd(Session& s, Console& con);

}  // namespace vm
