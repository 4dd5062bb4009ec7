#pragma once

namespace vm {

// Exit statuses of the actions besides 0.
inline constexpr int kFileError = 1;   // a file named on the command line could not be read or written
inline constexpr int kUsageError = 2;  // the command line, or a value on it, was wrong

}  // namespace vm
