#pragma once

#include "app/Options.h"

namespace vm {

// A game on the terminal (or the pipes) of this process, from start-up to
// the exit pause; the terminal is given back as it was found. Returns the
// exit status: 2, without touching the terminal, when it cannot address the
// cursor.
int play(const Options& options);

}  // namespace vm
