#include "platform/ArchiveDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace vm::platform {

namespace {

bool set(const char* v) { return v != nullptr && *v != '\0'; }

// $HOME, or the home directory of the account when it is unset.
const char* homeDirectory() {
  const char* home = std::getenv("HOME");
  if (set(home)) return home;
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr ? pw->pw_dir : nullptr;
}

std::filesystem::path defaultArchiveDir(const char* vellmarchArchive, const char* xdgDataHome, const char* home) {
  if (set(vellmarchArchive)) return vellmarchArchive;
  std::filesystem::path data;
  if (set(xdgDataHome))
    data = xdgDataHome;
  else
    data = std::filesystem::path(set(home) ? home : ".") / ".local" / "share";
  return data / "vellmarch" / "game_archive";
}

}  // namespace

std::filesystem::path defaultArchiveDir() {
  return defaultArchiveDir(std::getenv("VELLMARCH_ARCHIVE"), std::getenv("XDG_DATA_HOME"), homeDirectory());
}

const char* defaultArchiveDirRule() {
  return "$VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive, else "
         "~/.local/share/vellmarch/game_archive";
}

}  // namespace vm::platform
