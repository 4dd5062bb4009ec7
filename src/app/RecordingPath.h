#pragma once

#include <filesystem>

namespace vm {

// Why --record may not write at a path, checked before anything is opened
// there: a pipe with no reader would hold the game in its open, and a file
// of the archive would be written over by the recording and the game both.
enum class RecordingPathProblem {
  None,           // a file there, or none yet: it can be tried
  NotAFile,       // a directory, a pipe, a device or a socket
  InsideArchive,  // the archive directory or a place inside it
};

RecordingPathProblem recordingPathProblem(const std::filesystem::path& file, const std::filesystem::path& archiveDir);

}  // namespace vm
