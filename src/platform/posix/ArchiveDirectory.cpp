#include "platform/ArchiveDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vm::platform {

namespace {

bool set(const char* v) { return v != nullptr && *v != '\0'; }

// The base directory rules of XDG ignore a relative path; so does the home.
bool absolute(const char* v) { return set(v) && *v == '/'; }

// $HOME, or the home directory of the account when that is unset or not a
// path from the root.
const char* homeDirectory() {
  const char* home = std::getenv("HOME");
  if (absolute(home)) return home;
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr && absolute(pw->pw_dir) ? pw->pw_dir : nullptr;
}

}  // namespace

std::optional<std::filesystem::path> defaultArchiveDir() {
  const char* given = std::getenv("VELLMARCH_ARCHIVE");
  if (set(given)) return given;
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
    data = xdg;
  else if (const char* home = homeDirectory())
    data = std::filesystem::path(home) / ".local" / "share";
  else
    return std::nullopt;
  return data / "vellmarch" / "game_archive";
}

const char* defaultArchiveDirRule() {
  return "$VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive, else "
         "~/.local/share/vellmarch/game_archive";
}

}  // namespace vm::platform
