#pragma once

#include <filesystem>
#include <optional>

namespace vm::platform {

// Where the archive lives when no directory is given on the command line:
// $VELLMARCH_ARCHIVE, else $XDG_DATA_HOME/vellmarch/game_archive when that
// is an absolute path, else ~/.local/share/vellmarch/game_archive (the home
// from $HOME, or the account's home, whichever is first an absolute path).
// Nothing when it would come from a home and there is no usable one. On
// Windows: %VELLMARCH_ARCHIVE%, else Vellmarch\game_archive in the user's
// roaming application data; nothing when there is none.
std::optional<std::filesystem::path> defaultArchiveDir();

// That rule in the words of --help.
const char* defaultArchiveDirRule();

}  // namespace vm::platform
