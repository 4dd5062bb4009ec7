#pragma once

#include <filesystem>
#include <optional>

namespace vm::platform {

// Where the archive lives when no directory is given on the command line:
// $VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive when that
// is an absolute path, else ~/.local/share/vellmarch/game_archive (the home
// from $HOME, or the account's home, whichever is first an absolute path).
// Nothing when it would come from a home and there is no usable one.
std::optional<std::filesystem::path> defaultArchiveDir();

}  // namespace vm::platform
