#pragma once

#include <filesystem>

#include "platform/DirectoryLock.h"

namespace vm {

// A replay's own place under the system's temporary directory: a directory
// only its owner may enter, locked for the replay's life, with the
// temporary archive inside it. It goes, with everything in it, when the
// object goes or remove() is called (before a replay ended by a signal
// ends). One that a replay killed outright left behind, whose lock nobody
// holds any more, is removed by the next replay as it starts.
class ReplayScratch {
 public:
  ReplayScratch();
  ~ReplayScratch() { remove(); }
  ReplayScratch(const ReplayScratch&) = delete;
  ReplayScratch& operator=(const ReplayScratch&) = delete;

  // False when no place could be made.
  bool made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path archiveDir() const { return path_ / "archive"; }
  void remove();

 private:
  std::filesystem::path path_;
  platform::DirectoryLock lock_;
};

// Removes what replays killed outright left in the temporary directory:
// every replay's place whose lock is free and that holds anything (an
// empty one may be a replay's that has just made it and not locked it
// yet).
void removeLeftoverReplays();

}  // namespace vm
