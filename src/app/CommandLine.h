#pragma once

#include <optional>

#include "app/Options.h"

namespace vm {

// The options of a command line, or, when there is nothing to run (--help,
// --version, a usage error, each already answered on standard output or
// standard error), the exit status.
struct ParsedCommandLine {
  std::optional<Options> options;
  int exitStatus = 0;
};

ParsedCommandLine parseCommandLine(int argc, char** argv);

}  // namespace vm
