#pragma once

#include <string>
#include <vector>

#include "app/Options.h"
#include "archive/Archive.h"

namespace vm {

// The keys of the files that differ between two archives, one missing in
// either counting as different.
std::vector<std::string> differingFiles(const ArchiveFiles& got, const ArchiveFiles& want);

// --replay: plays a recording on a temporary copy of its starting archive,
// showing each key's screen for the delay (Space pauses, Q stops, on a
// terminal), then the final screen, and says on standard error whether the
// final archive is the one the recorded run left. Returns the exit status:
// 0, or kFileError when the recording cannot be read or the archives
// differ.
int replay(const Options& options);

}  // namespace vm
