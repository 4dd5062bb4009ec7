#pragma once

#include <filesystem>

#include "platform/FileFaults.h"
#include "platform/Files.h"

namespace vm::platform {

// Whether a file step may go ahead: false when the fault hook fails it, with
// errno set as a failing disk sets it.
bool mayTake(FileStep step, const std::filesystem::path& path);

// The failure an errno value stands for.
FileResult failureOf(int error);

}  // namespace vm::platform
