#pragma once

#include <optional>

#include "text/Messages.h"

namespace vm {

// The player's language (the messages locale) and the terminal's encoding:
// --encoding when given, else the locale's character set.
MessageLocale playerLocale(std::optional<TerminalEncoding> encodingOption);

}  // namespace vm
