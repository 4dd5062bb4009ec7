#pragma once

#include <termios.h>

#include "platform/Terminal.h"

namespace vm::platform {

// Shared by the raw mode, which saves the settings, and the signal guard,
// which puts them back.
struct TerminalSettings {
  termios mode{};
};

}  // namespace vm::platform
