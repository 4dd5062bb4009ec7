#pragma once

#include <filesystem>

namespace vm::platform {

// Where the archive lives when no directory is given on the command line:
// $VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive, else
// ~/.local/share/vellmarch/game_archive (the home from $HOME, or the
// account's home when that is unset). On Windows: %VELLMARCH_ARCHIVE%,
// else Vellmarch\game_archive in the user's roaming application data.
std::filesystem::path defaultArchiveDir();

// That rule in the words of --help.
const char* defaultArchiveDirRule();

}  // namespace vm::platform
