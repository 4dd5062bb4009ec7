#pragma once

#include <filesystem>

namespace vm {

// What the command line asked for.
struct Options {
  // The archive directory; empty: the default one (platform/ArchiveDirectory).
  std::filesystem::path archiveDir;
};

}  // namespace vm
