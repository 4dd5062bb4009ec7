#pragma once

#include <termios.h>

#include "platform/Terminal.h"

namespace vm::platform {

// Shared by the raw mode, which makes them, and the signal guard, which
// puts the found ones back for a way out or a stop and the raw ones again
// after a continue.
struct TerminalSettings {
  termios found{};
  termios raw{};
};

}  // namespace vm::platform
