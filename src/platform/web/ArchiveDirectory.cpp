#include "platform/ArchiveDirectory.h"

#include <cstdlib>

namespace vm::platform {

// The page mounts the browser's storage (IndexedDB) here before the game
// starts.
std::optional<std::filesystem::path> defaultArchiveDir() {
  const char* given = std::getenv("VELLMARCH_ARCHIVE");
  if (given != nullptr && *given != '\0') return given;
  return "/archive";
}

const char* defaultArchiveDirRule() { return "$VELLMARCH_ARCHIVE, else /archive, kept in the browser's storage"; }

}  // namespace vm::platform
