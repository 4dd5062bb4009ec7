#pragma once

#include <windows.h>

#include <filesystem>

#include "platform/FileFaults.h"
#include "platform/Files.h"

namespace vm::platform::windows {

// Whether a file step may go ahead: false when the fault hook fails it, with
// the last error set as a failing disk sets it.
bool mayTake(FileStep step, const std::filesystem::path& path);

// The failure a system error code stands for, with the system's words.
FileResult failureOf(DWORD error);
FileResult lastFailure();

// No such file, or no such directory on the way to it.
bool isMissing(DWORD error);

}  // namespace vm::platform::windows
