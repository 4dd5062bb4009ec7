#pragma once

#include <filesystem>
#include <optional>

#include "app/Options.h"
#include "app/Session.h"
#include "console/TerminalConsole.h"
#include "game/Ending.h"

namespace vm {

// A game on the terminal (or the pipes) of this process, from start-up to
// the exit pause; the terminal is given back as it was found. With
// --record, the recording is written as it goes. Returns the exit status:
// 2, without touching the terminal, when it cannot address the cursor, has
// no archive or another game holds it; 1 when the recording cannot be
// written.
int play(const Options& options);

// The archive directory: --archive, else the default one; nothing, said on
// standard error, when there is no home to keep the default under.
std::optional<std::filesystem::path> archiveDirOf(const Options& options, const MessageLocale& locale);

// Whether the game can draw on standard output; when not, says so on
// standard error. Checked before the terminal is touched: piped output goes
// anywhere.
bool canDrawOnStandardOutput(const MessageLocale& locale);

// The console settings of a run: the assist rows need the whole screen.
TerminalSettings terminalSettings(bool assist);

}  // namespace vm
