#pragma once

#include <filesystem>

#include "platform/FileFaults.h"

namespace vm::platform::shared {

// What the fault hook (or a simulated crash) says of a file step; each
// system's implementation turns a refusal into its own error code.
bool hookAllows(FileStep step, const std::filesystem::path& path);

}  // namespace vm::platform::shared
