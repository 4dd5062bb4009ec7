#pragma once

#include <filesystem>
#include <optional>

#include "console/TerminalEncoding.h"

namespace vm {

// What the command line asked for.
struct Options {
  // The archive directory; empty: the default one (platform/ArchiveDirectory).
  std::filesystem::path archiveDir;
  // The terminal's encoding (--encoding); nothing: the locale's.
  std::optional<TerminalEncoding> encoding;
};

}  // namespace vm
