/*
 * Refuses a record path that is a directory or other non-file entry, or that lies within the
 * archive directory.
 */
#include "app/RecordingPath.h"

#include "platform/Files.h"

namespace vm {

RecordingPathProblem recordingPathProblem(const std::filesystem::path& file, const std::filesystem::path& archiveDir) {
  const platform::EntryKind kind = platform::entryAt(file).kind;
  if (kind == platform::EntryKind::Directory || kind == platform::EntryKind::Other)
    return RecordingPathProblem::NotAFile;
  if (platform::isWithin(file, archiveDir)) return RecordingPathProblem::InsideArchive;
  return RecordingPathProblem::None;
}

}  // namespace vm
