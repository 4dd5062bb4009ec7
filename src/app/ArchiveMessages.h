#pragma once

#include <filesystem>
#include <string>

#include "archive/Archive.h"
#include "text/Messages.h"

namespace vm {

// The lines the game writes on standard error about its archive before it
// takes the screen, each naming the archive directory, in the player's
// language and the terminal's encoding, each with its line end.

// What open() found: the archive cannot be written, a file cannot be read,
// a file is not a regular file.
std::string archiveWarningLine(const std::filesystem::path& dir, const ArchiveWarning& w, const MessageLocale& l);

// Another game holds the archive.
std::string archiveInUseLine(const std::filesystem::path& dir, const MessageLocale& l);

// There is no home to keep the default archive under.
std::string noHomeLine(const MessageLocale& l);

}  // namespace vm
