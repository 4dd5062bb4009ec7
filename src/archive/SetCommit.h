#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace vm {

// A set of archive files written all-or-nothing, the way a database journal
// commits many pages as one:
//
//  1. every new file is staged under a temporary name, flushed to the disk;
//  2. a small commit record naming the staged files and the files to
//     delete is written the same way, the directory flushed, and the record
//     renamed to its own name and the directory flushed again: that is the
//     commit point;
//  3. the staged files are renamed over their names and the deletions made,
//     the directory flushed, and the record removed.
//
// A failure before the commit point removes what was staged: the old set
// stays whole. A failure or a crash after it leaves the record, and the set
// is completed from it (rolled forward) at the next start or before the
// next set. A crash before it leaves only temporary files, which the next
// start removes. A set of one new file needs no record: its rename is the
// commit point.

// The commit record's name in the archive directory.
inline constexpr std::string_view kCommitRecordName = ".system_commit";

// One file of a set: its new content, or its removal.
struct FileChange {
  std::string name;                  // the file's name in the archive directory
  std::optional<std::string> bytes;  // nothing: the file is deleted
  // Written after `bytes` from where it is held (the item lines past the
  // hundredth, which may be millions), so that a save does not copy it.
  std::string_view after = {};
};

// What a commit record names, in the order of the set: a staged file and
// the name it takes, or (staged empty) a file to delete.
struct CommitRecord {
  struct Entry {
    std::string staged;
    std::string name;
  };
  std::vector<Entry> entries;
};

// The record as a text file, and back; nothing when the text is not a whole
// record of this form.
std::string recordText(const CommitRecord& record);
std::optional<CommitRecord> parseRecord(std::string_view text);

// Commits the set into the directory `dir`, first completing a set whose
// record is still there. `beforeApplying(i)`, when given, runs after the
// commit point, right before change i is made. Fails only when the set was
// not committed, and the old files are then as they were.
platform::FileResult commitSet(const std::filesystem::path& dir, std::span<const FileChange> changes,
                               const std::function<void(std::size_t)>& beforeApplying = {});

// Completes the set whose record is present, if any, and removes the
// record. Fails when there is a record that could not be read or
// completed; the record then stays.
platform::FileResult completePendingSet(const std::filesystem::path& dir);

// Removes the staged and temporary files that killed saves left behind.
// Only while no record is present: a record's staged files are still
// needed.
void removeLeftovers(const std::filesystem::path& dir);

// Whether files can be created in `dir`: makes a temporary file and removes
// it again.
platform::FileResult tryCreatingAFile(const std::filesystem::path& dir);

// The record present in `dir`, if there is a readable one.
std::optional<CommitRecord> presentRecord(const std::filesystem::path& dir);

// The file `name` of `dir` as the archive holds it: while a record is
// present (its set not completed), what the record says the file becomes.
platform::FileContent readCommitted(const std::filesystem::path& dir, std::string_view name,
                                    const std::optional<CommitRecord>& record);

}  // namespace vm
