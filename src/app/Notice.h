#pragma once

#include <string_view>

#include "console/Messages.h"

namespace vm {

// Exit statuses besides 0.
inline constexpr int kFileError = 1;   // a file named on the command line could not be read or written
inline constexpr int kUsageError = 2;  // the command line was wrong

// Writes "vellmarch: ", the message in the language of the locale and, when
// given, ": " and `detail` (a path, a name) to standard error, as one line.
void notice(const Bilingual& message, std::string_view detail = {});

}  // namespace vm
