#pragma once

#include <filesystem>

namespace vm::platform {

// Where the archive lives when no directory is given on the command line:
// $VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive, else
// ~/.local/share/vellmarch/game_archive (the home from $HOME, or the
// account's home when that is unset).
std::filesystem::path defaultArchiveDir();

}  // namespace vm::platform
